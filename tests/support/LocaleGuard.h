#pragma once

#include <clocale>
#include <string>

namespace zorvik::test {

// Puts a locale in force for the life of the guard, every category as the
// window's toolkit does at start-up, and restores the previous one. A locale the
// machine lacks is a set-up fault, not a reason to skip: tools/install-deps
// generates it, and a test fails when ok() is false.
class LocaleGuard {
public:
    explicit LocaleGuard(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleGuard() { std::setlocale(LC_ALL, m_previous.c_str()); }

    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    bool ok() const { return m_ok; }

private:
    std::string m_previous;
    bool m_ok = false;
};

#ifdef _WIN32
inline constexpr const char* kCommaLocale = "Russian_Russia.1251"; // the C runtime's name for it
#else
inline constexpr const char* kCommaLocale = "ru_RU.UTF-8";
#endif

} // namespace zorvik::test
