#include "MemoryFiles.h"
#include "PlatformFile.h"
#include "SlashPaths.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

// The calls of PlatformFile.h over files held in memory (MemoryFiles.h), with
// the POSIX errors a real file system gives, so that the project file's code
// and its error texts are the same as on disk. A file is its bytes, shared by
// the name and by the descriptors open on it, as a POSIX file is its inode: a
// file removed or replaced while open keeps its bytes for the descriptor.

namespace zorvik::platform {

namespace {

using slashpaths::folderOf;

constexpr char kFolder[] = "/";
constexpr unsigned kFolderPermissions = 0755;
constexpr unsigned kFilePermissions = 0644;

using Bytes = std::shared_ptr<std::string>;

struct Descriptor {
    Bytes bytes; // null for the folder
    std::size_t position = 0;
    bool writable = false;
};

std::map<std::string, Bytes>& files()
{
    static std::map<std::string, Bytes> held;
    return held;
}

std::map<int, Descriptor>& descriptors()
{
    static std::map<int, Descriptor> open;
    return open;
}

int fail(int error)
{
    errno = error;
    return -1;
}

bool isTheFolder(const std::string& path)
{
    return path == kFolder;
}

Bytes fileAt(const std::string& path)
{
    const auto found = files().find(path);
    return found == files().end() ? nullptr : found->second;
}

int openDescriptor(Descriptor descriptor)
{
    int fd = 3; // after the standard streams, as a POSIX process's first file
    while (descriptors().count(fd) != 0)
        ++fd;
    descriptors().emplace(fd, std::move(descriptor));
    return fd;
}

Descriptor* descriptorOf(int fd)
{
    const auto found = descriptors().find(fd);
    return found == descriptors().end() ? nullptr : &found->second;
}

} // namespace

void putMemoryFile(const std::string& path, std::string bytes)
{
    files()[path] = std::make_shared<std::string>(std::move(bytes));
}

bool takeMemoryFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const auto found = files().find(path);
    if (found == files().end())
        return false;
    bytes = *found->second;
    files().erase(found);
    return true;
}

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
    return isTheFolder(folderOf(path));
}

std::string replacementTarget(const std::string& path)
{
    return path; // no links in memory
}

int describePath(const std::string& path, PathInfo& info)
{
    info = {};
    if (isTheFolder(path)) {
        info = {true, true, kFolderPermissions};
        return 0;
    }
    if (!fileAt(path))
        return fail(ENOENT);
    info = {true, false, kFilePermissions};
    return 0;
}

int checkWritable(const std::string& path)
{
    return isTheFolder(path) || fileAt(path) ? 0 : fail(ENOENT);
}

int listFiles(const std::string& folder, std::vector<std::string>& names)
{
    names.clear();
    if (fileAt(folder))
        return fail(ENOTDIR);
    if (!isTheFolder(folder))
        return fail(ENOENT);
    for (const auto& [path, bytes] : files()) {
        if (isTheFolder(folderOf(path)))
            names.push_back(path.substr(fileNameStart(path)));
    }
    return 0;
}

int openForReading(const std::string& path)
{
    if (isTheFolder(path))
        return openDescriptor({});
    Bytes bytes = fileAt(path);
    if (!bytes)
        return fail(ENOENT);
    return openDescriptor({std::move(bytes), 0, false});
}

bool isFolder(int fd)
{
    const Descriptor* descriptor = descriptorOf(fd);
    return descriptor != nullptr && !descriptor->bytes;
}

int createExclusive(const std::string& path, const PathInfo& /*like: one set of permissions here*/)
{
    if (isTheFolder(path) || fileAt(path))
        return fail(EEXIST);
    if (!folderOfFileExists(path))
        return fail(ENOENT);
    auto bytes = std::make_shared<std::string>();
    files()[path] = bytes;
    return openDescriptor({std::move(bytes), 0, true});
}

long readSome(int fd, char* buffer, std::size_t size)
{
    Descriptor* descriptor = descriptorOf(fd);
    if (descriptor == nullptr)
        return fail(EBADF);
    if (!descriptor->bytes)
        return fail(EISDIR);
    const std::string& bytes = *descriptor->bytes;
    const std::size_t available = bytes.size() > descriptor->position ? bytes.size() - descriptor->position : 0;
    const std::size_t count = size < available ? size : available;
    std::memcpy(buffer, bytes.data() + descriptor->position, count);
    descriptor->position += count;
    return static_cast<long>(count);
}

long writeSome(int fd, const char* buffer, std::size_t size)
{
    Descriptor* descriptor = descriptorOf(fd);
    if (descriptor == nullptr || !descriptor->writable)
        return fail(EBADF);
    std::string& bytes = *descriptor->bytes;
    bytes.replace(descriptor->position, size, buffer, size);
    descriptor->position += size;
    return static_cast<long>(size);
}

int syncFile(int fd)
{
    return descriptorOf(fd) != nullptr ? 0 : fail(EBADF);
}

int closeFile(int fd)
{
    return descriptors().erase(fd) != 0 ? 0 : fail(EBADF);
}

void removeFile(const std::string& path) noexcept
{
    files().erase(path);
}

int replaceFile(const std::string& from, const std::string& to)
{
    Bytes bytes = fileAt(from);
    if (!bytes)
        return fail(ENOENT);
    if (isTheFolder(to))
        return fail(EISDIR);
    if (!folderOfFileExists(to))
        return fail(ENOENT);
    files().erase(from);
    files()[to] = std::move(bytes);
    return 0;
}

void syncFolderOf(const std::string& /*path*/) noexcept
{
    // Nothing to put on disk.
}

std::string systemDecimalSeparator()
{
    // No regional settings: the page takes the browser's separator itself.
    return {};
}

} // namespace zorvik::platform
