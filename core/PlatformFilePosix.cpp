#include "PlatformFile.h"
#include "SlashPaths.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik::platform {

using slashpaths::folderOf;

bool isSeparator(char c)
{
    return c == '/';
}

std::size_t fileNameStart(const std::string& path)
{
    return slashpaths::fileNameStart(path);
}

bool folderOfFileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(folderOf(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string replacementTarget(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            ::free(real);
            return resolved;
        }
    }
    return path;
}

int describePath(const std::string& path, PathInfo& info)
{
    struct stat st {};
    info = {};
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    info.exists = true;
    info.folder = S_ISDIR(st.st_mode);
    info.permissions = st.st_mode & 07777;
    return 0;
}

int listFiles(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return -1;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st {};
        if (name != "." && name != ".." && ::stat((prefix + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return 0;
}

int checkWritable(const std::string& path)
{
    return ::access(path.c_str(), W_OK);
}

int openForReading(const std::string& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool isFolder(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

int createExclusive(const std::string& path, const PathInfo& like)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && like.exists)
        ::fchmod(fd, like.permissions);
    return fd;
}

long readSome(int fd, char* buffer, std::size_t size)
{
    return ::read(fd, buffer, size);
}

long writeSome(int fd, const char* buffer, std::size_t size)
{
    return ::write(fd, buffer, size);
}

int syncFile(int fd)
{
    // A file system that cannot sync (EINVAL) has nothing more to put on disk.
    if (::fsync(fd) != 0 && errno != EINVAL)
        return -1;
    return 0;
}

int closeFile(int fd)
{
    return ::close(fd);
}

void removeFile(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

int replaceFile(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str());
}

void syncFolderOf(const std::string& path) noexcept
{
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

std::string systemDecimalSeparator()
{
    const char* radix = ::nl_langinfo(RADIXCHAR);
    return radix == nullptr ? std::string() : std::string(radix);
}

} // namespace zorvik::platform
