#pragma once

// Faults of the file system that a test brings about for as long as an object
// lives: a folder that refuses even root, a disk that fills up. Neither can be
// brought about for a Windows program under wine, which runs as this machine's
// root and writes through this machine's kernel without its own limits: there
// `kAvailable` is false and the tests that need them are skipped.

#ifdef _WIN32

class FolderPermissionsApply {
public:
    static constexpr bool kAvailable = false;
    bool ok() const { return false; }
};

class FileSizeLimit {
public:
    static constexpr bool kAvailable = false;
    explicit FileSizeLimit(unsigned long long) {}
    bool ok() const { return false; }
};

#else

#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <linux/capability.h>

// Root passes every folder's permissions by its capabilities. For as long as this
// lives, the calling thread works without the two that override them, so a
// read-only folder refuses it as it refuses any user.
class FolderPermissionsApply {
public:
    static constexpr bool kAvailable = true;
    FolderPermissionsApply()
    {
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = ::syscall(SYS_capset, &m_header, reduced) == 0;
    }
    ~FolderPermissionsApply()
    {
        if (m_ok)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    FolderPermissionsApply(const FolderPermissionsApply&) = delete;
    FolderPermissionsApply& operator=(const FolderPermissionsApply&) = delete;

    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

// A disk that takes only the first `bytes` of any file: writes past them fail.
class FileSizeLimit {
public:
    static constexpr bool kAvailable = true;
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        m_ok = ::getrlimit(RLIMIT_FSIZE, &m_previous) == 0;
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        m_ok = m_ok && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool ok() const { return m_ok; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_ok = false;
};

#endif
