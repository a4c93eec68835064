#pragma once

// Checked extended-precision arithmetic. Each operation runs on its own with the
// floating-point status flags cleared before it and read after it, so an error
// is raised at the very operation that caused it, as a trapping unit would, and
// the values stored before that operation keep their new values.

#include "Errors.h"

#include <cfenv>
#include <cmath>

namespace zorvik {

using Extended = long double;

static_assert(sizeof(Extended) >= 10 && __LDBL_MANT_DIG__ == 64,
              "long double must be the 80-bit extended format (64-bit significand)");

namespace fp {

// Keeps the compiler from moving a computation across the flag test that follows it.
template <typename T>
inline T settle(T value)
{
    asm volatile("" : "+m"(value));
    return value;
}

inline void clearFlags()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

// Raises the error of a set of raised flags. One operation sets at most one of
// these three.
[[noreturn]] inline void raise(int flags)
{
    if (flags & FE_INVALID)
        throw FloatInvalidOperationError();
    if (flags & FE_DIVBYZERO)
        throw FloatDivisionByZeroError();
    throw FloatOverflowError();
}

// Clearing the flags reloads the whole x87 environment and costs several times
// what reading them does, so they are cleared only when something left them set.
// A raised flag is cleared before the error leaves, so the next operation
// starts clean.
template <typename Op>
inline auto checked(Op op)
{
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        clearFlags();
    auto result = settle(op());
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) {
        const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        clearFlags();
        raise(flags);
    }
    return result;
}

} // namespace fp

inline Extended add(Extended a, Extended b) { return fp::checked([&] { return a + b; }); }
inline Extended sub(Extended a, Extended b) { return fp::checked([&] { return a - b; }); }
inline Extended mul(Extended a, Extended b) { return fp::checked([&] { return a * b; }); }
inline Extended div(Extended a, Extended b) { return fp::checked([&] { return a / b; }); }
inline Extended sqrtExt(Extended a) { return fp::checked([&] { return std::sqrt(a); }); }

// Cuts toward zero in extended precision; the sign stays, so -0.5 becomes -0.
inline Extended truncExt(Extended a) { return fp::checked([&] { return std::trunc(a); }); }

// Rounds an extended value to the nearest double; a magnitude beyond the double
// range is an overflow, as it is when the value is stored.
inline double toDouble(Extended a) { return fp::checked([&] { return static_cast<double>(a); }); }

} // namespace zorvik
