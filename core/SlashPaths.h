#pragma once

// Paths whose parts only '/' separates, as on POSIX systems and among the
// files held in memory: the rules both implementations of PlatformFile.h share.

#include <cstddef>
#include <string>

namespace zorvik::platform::slashpaths {

// Where the last part of the path, the file's own name, starts.
inline std::size_t fileNameStart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The folder that holds the file named: "." for a bare name, "/" at the root.
inline std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace zorvik::platform::slashpaths
