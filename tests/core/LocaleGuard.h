#pragma once

#include <clocale>
#include <stdexcept>
#include <string>

namespace zorvik::test {

// Puts a locale in force for the life of the guard, as the window's toolkit does
// at start-up, and restores the previous one. A locale the machine lacks is a
// set-up fault, not a reason to skip: tools/install-deps generates it.
class LocaleGuard {
public:
    explicit LocaleGuard(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr))
    {
        if (!std::setlocale(LC_ALL, name))
            throw std::runtime_error(std::string("locale not installed: ") + name +
                                     " (run tools/install-deps)");
    }
    ~LocaleGuard() { std::setlocale(LC_ALL, m_previous.c_str()); }

    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::string m_previous;
};

inline constexpr const char* kCommaLocale = "ru_RU.UTF-8";

} // namespace zorvik::test
