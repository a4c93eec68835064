#include "FileIoError.h"

#include "PlatformFile.h"

#include <cerrno>
#include <string>

namespace zorvik {

namespace {

std::string textOf(int code)
{
    switch (code) {
    case FileIoError::FileNotFound: return "File not found";
    case FileIoError::InvalidFilename: return "Invalid filename";
    case FileIoError::TooManyOpenFiles: return "Too many open files";
    case FileIoError::AccessDenied: return "File access denied";
    case FileIoError::DiskFull: return "Disk full";
    case FileIoError::InvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

} // namespace

FileIoError::FileIoError(int code) : ZorvikError(textOf(code)), m_code(code)
{
}

FileIoError FileIoError::fromErrno(int error, const std::string& path, bool reading)
{
    FileIoError made = fromErrnoCode(error, path, reading);
    made.m_systemError = error;
    return made;
}

FileIoError FileIoError::fromErrnoCode(int error, const std::string& path, bool reading)
{
    switch (error) {
    case ENOENT:
        // The same errno says "no such file" and "no such folder"; users are told which.
        return FileIoError(reading && platform::folderOfFileExists(path) ? FileNotFound : InvalidFilename);
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return FileIoError(InvalidFilename);
    case EMFILE:
    case ENFILE: return FileIoError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileIoError(AccessDenied);
    case ENOSPC:
#ifdef EDQUOT // a quota is a POSIX system's own limit
    case EDQUOT:
#endif
        return FileIoError(DiskFull);
    default:
        // Other failures keep the system's own number; the text is always the
        // generic one, even where the number equals one of the codes above.
        return FileIoError(error, "I/O error " + std::to_string(error));
    }
}

} // namespace zorvik
