#pragma once

#include "Errors.h"

namespace zorvik {

// A failed file operation: the code of the failure and its text ("File not
// found", "Disk full", "I/O error 13", ...).
class FileIoError : public ZorvikError {
public:
    enum Code {
        FileNotFound = 2,
        InvalidFilename = 3,
        TooManyOpenFiles = 4,
        AccessDenied = 5,
        DiskFull = 101,
        InvalidNumericInput = 106,
    };

    explicit FileIoError(int code);
    FileIoError(int code, const std::string& text) : ZorvikError(text), m_code(code) {}

    // Maps an errno value of a failed call on `path` to the error users see.
    // `reading` tells a missing file (code 2) from a missing folder (code 3).
    static FileIoError fromErrno(int error, const std::string& path, bool reading);

    int code() const { return m_code; }
    // The errno value the error was made from (fromErrno), or 0.
    int systemError() const { return m_systemError; }

private:
    static FileIoError fromErrnoCode(int error, const std::string& path, bool reading);

    int m_code;
    int m_systemError = 0;
};

} // namespace zorvik
