#pragma once

// The few calls on files and on the system's settings whose form differs between
// POSIX systems and Windows; everything above them is the same everywhere.
// PlatformFilePosix.cpp and PlatformFileWindows.cpp implement them.
//
// Paths are UTF-8. A call that fails returns -1 (or false) and leaves the reason
// in errno as a POSIX code (ENOENT, EACCES, ENOSPC, ...), also on Windows, so
// that FileIoError tells every system's failures with the same texts.

#include <cstddef>
#include <string>
#include <vector>

namespace zorvik::platform {

// Whether the character separates a path's parts: '/' everywhere, '\\' on Windows too.
bool isSeparator(char c);

// Where the last part of the path, the file's own name, starts.
std::size_t fileNameStart(const std::string& path);

// Whether the folder that would hold the file named exists.
bool folderOfFileExists(const std::string& path);

// The file a write to `path` must replace: through a symbolic link, its target.
std::string replacementTarget(const std::string& path);

struct PathInfo {
    bool exists = false;
    bool folder = false;
    unsigned permissions = 0; // the POSIX permission bits, where they exist
};

// 0 with `info` filled, or -1 with errno (ENOENT for a missing file).
int describePath(const std::string& path, PathInfo& info);
// 0 when the user may write the existing file, or -1 with errno.
int checkWritable(const std::string& path);

// The names of the files directly in `folder`, without the folder, in no
// particular order: regular files, through links too, no folders; 0, or -1
// with errno (ENOENT, ENOTDIR, EACCES, ...).
int listFiles(const std::string& folder, std::vector<std::string>& names);

// Opens an existing file for reading, in binary mode; a descriptor, or -1.
int openForReading(const std::string& path);
// Whether the open descriptor is a folder.
bool isFolder(int fd);
// Creates a file that must not exist yet, for writing in binary mode, with the
// permissions of `like` where it exists; a descriptor, or -1 (EEXIST if taken).
int createExclusive(const std::string& path, const PathInfo& like);

// As read() and write(): the bytes moved, 0 at the end of the file, or -1.
long readSome(int fd, char* buffer, std::size_t size);
long writeSome(int fd, const char* buffer, std::size_t size);
// Puts the file's contents on disk; 0 or -1.
int syncFile(int fd);
int closeFile(int fd);
void removeFile(const std::string& path) noexcept;

// Puts `from` in place of `to` in one step: afterwards `to` is either the whole
// previous file or the whole new one, never a mix or nothing. On failure `to`
// is untouched; 0 or -1.
int replaceFile(const std::string& from, const std::string& to);
// Makes a replacement inside the file's folder outlive a power cut.
void syncFolderOf(const std::string& path) noexcept;

// The decimal separator of the user's regional settings, in UTF-8: the C
// library's locale in force on POSIX systems, the user's locale on Windows. ""
// when it cannot be read.
std::string systemDecimalSeparator();

} // namespace zorvik::platform
