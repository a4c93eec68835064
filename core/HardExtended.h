#pragma once

// The extended operations on the x87 itself, where long double is its 80-bit
// format. Each one runs with the status flags cleared before it and read after
// it, and adds the conditions it raised to `conditions`.

#include "ExtendedConditions.h"

#include <cfenv>
#include <cmath>
#include <compare>
#include <cstdint>

static_assert(__LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384,
              "long double must be the 80-bit extended format (64-bit significand); "
              "configure with ZORVIK_SOFT_EXTENDED=ON elsewhere");

namespace zorvik::hard {

// Keeps the compiler from moving a computation across the flag test that follows it.
template <typename T>
inline T settle(T value)
{
    asm volatile("" : "+m"(value));
    return value;
}

// An operand the compiler must not know, so that it cannot compute the operation
// at compile time without raising its flags. Only a constant needs it: passing
// every operand through memory costs a tenth of the calculation's time.
inline long double opaque(long double value)
{
    if (__builtin_constant_p(value))
        asm volatile("" : "+m"(value));
    return value;
}

inline void clearFlags()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

inline unsigned conditionsOf(int flags)
{
    return ((flags & FE_INVALID) ? fp::kInvalid : 0u) | ((flags & FE_DIVBYZERO) ? fp::kDivisionByZero : 0u) |
           ((flags & FE_OVERFLOW) ? fp::kOverflow : 0u);
}

// Clearing the flags reloads the whole x87 environment and costs several times
// what reading them does, so they are cleared only when something left them set.
// A raised flag is cleared before the conditions are handed on, so the next
// operation starts clean.
template <typename Op>
inline auto flagged(Op op, unsigned& conditions)
{
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW))
        clearFlags();
    auto result = settle(op());
    if (const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW)) {
        clearFlags();
        conditions |= conditionsOf(flags);
    }
    return result;
}

// The x87 control word's precision (bits 8-9) and rounding (bits 10-11) fields:
// 64-bit significands, round to nearest.
inline constexpr std::uint16_t kPrecisionAndRoundingMask = 0x0F00;
inline constexpr std::uint16_t kExtendedToNearest = 0x0300;

inline std::uint16_t controlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void setControlWord(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

// Puts the x87 in the precision and rounding the results are defined with,
// whatever the runtime or a library left; the exception masks stay. Reading the
// control word costs about as little as an addition, loading it much more, so
// it is loaded only when it differs.
inline void useExtendedPrecision()
{
    const std::uint16_t word = controlWord();
    if ((word & kPrecisionAndRoundingMask) != kExtendedToNearest)
        setControlWord(static_cast<std::uint16_t>((word & ~kPrecisionAndRoundingMask) | kExtendedToNearest));
}

inline long double add(long double a, long double b, unsigned& c)
{
    return flagged([&] { return opaque(a) + opaque(b); }, c);
}
inline long double sub(long double a, long double b, unsigned& c)
{
    return flagged([&] { return opaque(a) - opaque(b); }, c);
}
inline long double mul(long double a, long double b, unsigned& c)
{
    return flagged([&] { return opaque(a) * opaque(b); }, c);
}
inline long double div(long double a, long double b, unsigned& c)
{
    return flagged([&] { return opaque(a) / opaque(b); }, c);
}
// The x87's own instruction rather than the C library's sqrtl: MinGW's returns
// a NaN for a negative operand without raising the invalid flag. The asm also
// keeps the compiler from computing a constant's root without the flags.
inline long double sqrt(long double a, unsigned& c)
{
    return flagged(
        [&] {
            long double root;
            asm volatile("fsqrt" : "=t"(root) : "0"(a));
            return root;
        },
        c);
}
inline long double trunc(long double a, unsigned& c)
{
    return flagged([&] { return std::trunc(opaque(a)); }, c);
}
// Rounding to a whole number and scaling by a power of two are single x87
// instructions too. MinGW's nearbyintl discards the flags it raised, and its
// ldexpl returns a NaN or an infinity without touching the x87.
inline long double nearbyint(long double a, unsigned& c)
{
    return flagged(
        [&] {
            long double whole;
            asm volatile("frndint" : "=t"(whole) : "0"(a));
            return whole;
        },
        c);
}
inline long double ldexp(long double a, int n, unsigned& c)
{
    return flagged(
        [&] {
            long double scaled;
            asm volatile("fscale" : "=t"(scaled) : "0"(a), "u"(static_cast<long double>(n)));
            return scaled;
        },
        c);
}
inline double toDouble(long double a, unsigned& c)
{
    return flagged([&] { return static_cast<double>(opaque(a)); }, c);
}
inline std::int64_t toInt64(long double a, unsigned& c)
{
    // A cast of a value beyond the range would be undefined; the C library's
    // conversion stores the x87's integer indefinite with the invalid flag.
    return flagged([&] { return static_cast<std::int64_t>(std::llrint(std::trunc(opaque(a)))); }, c);
}

inline std::partial_ordering compare(long double a, long double b)
{
    return a <=> b;
}

inline bool isNaN(long double a)
{
    return std::isnan(a);
}
inline bool isInfinite(long double a)
{
    return std::isinf(a);
}

} // namespace zorvik::hard
