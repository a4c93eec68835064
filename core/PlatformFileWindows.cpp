#include "PlatformFile.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace zorvik::platform {

namespace {

// The POSIX code of a Windows error, chosen so that each failure gets the text
// the same failure has on Linux.
int errnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return ENOENT;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_NO_UNICODE_TRANSLATION: return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    default: return EIO;
    }
}

int failWith(DWORD error)
{
    errno = errnoOf(error);
    return -1;
}

std::wstring wide(const std::string& text)
{
    if (text.empty())
        return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0)
        return {};
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), result.data(),
                          size);
    return result;
}

// The path as Windows takes it; empty, with errno set, when it is not UTF-8,
// holds a character no Windows name may, or a part longer than a name may be
// (which some file systems report as a missing file).
std::wstring widePath(const std::string& path)
{
    constexpr std::size_t kMaxNameLength = 255;
    std::wstring result = wide(path);
    if (result.empty() || result.find(L'\0') != std::wstring::npos) {
        errno = EINVAL;
        return {};
    }
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= result.size(); ++i) {
        if (i == result.size() || result[i] == L'/' || result[i] == L'\\') {
            if (i - partStart > kMaxNameLength) {
                errno = ENAMETOOLONG;
                return {};
            }
            partStart = i + 1;
        }
    }
    return result;
}

// A path's folder: "." for a bare name, the root kept as it is written ("/",
// "C:\", "C:").
std::string folderOf(const std::string& path)
{
    const std::size_t start = fileNameStart(path);
    if (start == 0)
        return ".";
    std::string folder = path.substr(0, start);
    if (folder.size() > 1 && isSeparator(folder.back()) && folder[folder.size() - 2] != ':')
        folder.pop_back();
    return folder;
}

int attributesOf(const std::string& path, DWORD& attributes)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return -1;
    attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return failWith(::GetLastError());
    return 0;
}

int adopt(HANDLE handle, int flags)
{
    if (handle == INVALID_HANDLE_VALUE)
        return failWith(::GetLastError());
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        ::CloseHandle(handle);
        errno = EMFILE;
    }
    return fd;
}

} // namespace

bool isSeparator(char c)
{
    return c == '/' || c == '\\';
}

std::size_t fileNameStart(const std::string& path)
{
    const auto separator = path.find_last_of("/\\");
    if (separator != std::string::npos)
        return separator + 1;
    // "C:p.zv" names p.zv in drive C's current folder.
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

bool folderOfFileExists(const std::string& path)
{
    const std::wstring folder = widePath(folderOf(path));
    const DWORD attributes = folder.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A link on Windows is replaced as a file: following it needs rights that
// ordinary users lack to create one in the first place.
std::string replacementTarget(const std::string& path)
{
    return path;
}

int describePath(const std::string& path, PathInfo& info)
{
    info = {};
    DWORD attributes = 0;
    if (attributesOf(path, attributes) != 0)
        return -1;
    info.exists = true;
    info.folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return 0;
}

int listFiles(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    std::string pattern = folder;
    if (!pattern.empty() && !isSeparator(pattern.back()))
        pattern += '\\';
    const std::wstring wildcard = widePath(pattern + '*');
    if (wildcard.empty())
        return -1;
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wildcard.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? 0 : failWith(error == ERROR_DIRECTORY ? ERROR_PATH_NOT_FOUND : error);
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, nullptr, 0, nullptr, nullptr);
        if (size <= 1)
            continue;
        std::string name(static_cast<std::size_t>(size - 1), '\0');
        ::WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name.data(), size, nullptr, nullptr);
        names.push_back(std::move(name));
    } while (::FindNextFileW(search, &found));
    const DWORD error = ::GetLastError();
    ::FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : failWith(error);
}

int checkWritable(const std::string& path)
{
    DWORD attributes = 0;
    if (attributesOf(path, attributes) != 0)
        return -1;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

int openForReading(const std::string& path)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return -1;
    // Others may go on reading, writing and replacing the file meanwhile, as on
    // Linux. A folder cannot be opened this way: it is refused as access denied.
    const HANDLE handle =
        ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return adopt(handle, _O_RDONLY);
}

bool isFolder(int fd)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileInformationByHandle(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int createExclusive(const std::string& path, const PathInfo&)
{
    const std::wstring name = widePath(path);
    if (name.empty())
        return -1;
    // No sharing of the new file's deletion: it is renamed only by its writer.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    return adopt(handle, _O_WRONLY);
}

long readSome(int fd, char* buffer, std::size_t size)
{
    return ::_read(fd, buffer, static_cast<unsigned>(size));
}

long writeSome(int fd, const char* buffer, std::size_t size)
{
    return ::_write(fd, buffer, static_cast<unsigned>(size));
}

int syncFile(int fd)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    if (!::FlushFileBuffers(handle))
        return failWith(::GetLastError());
    return 0;
}

int closeFile(int fd)
{
    return ::_close(fd);
}

void removeFile(const std::string& path) noexcept
{
    const std::wstring name = wide(path);
    if (!name.empty())
        ::DeleteFileW(name.c_str());
}

int replaceFile(const std::string& from, const std::string& to)
{
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    if (source.empty() || target.empty())
        return -1;
    // One rename that replaces the target; with write-through it returns only
    // once the new name is on disk.
    if (!::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return failWith(::GetLastError());
    return 0;
}

void syncFolderOf(const std::string&) noexcept
{
    // MOVEFILE_WRITE_THROUGH has already put the new name on disk.
}

std::string systemDecimalSeparator()
{
    wchar_t separator[8] = {};
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 0)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, separator, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, separator, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

} // namespace zorvik::platform
