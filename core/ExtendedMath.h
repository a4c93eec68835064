#pragma once

// Checked extended-precision arithmetic. Each operation runs on its own and
// raises the error of the condition it caused at the very operation that caused
// it, as a trapping unit would, so the values stored before that operation keep
// their new values.
//
// The arithmetic is the x87's 80-bit extended format, bit for bit, on every
// processor: the x87 itself where long double is that format, a software
// implementation of it elsewhere (ZORVIK_SOFT_EXTENDED). The number text works
// on the format's bits through bitsOf and fromBits, never on long double.

#include "Errors.h"
#include "ExtendedConditions.h"

#include <cstdint>
#include <cstring>

#ifdef ZORVIK_SOFT_EXTENDED
#include "SoftExtended.h"
#else
#include "HardExtended.h"
#endif

namespace zorvik {

#ifdef ZORVIK_SOFT_EXTENDED
using Extended = soft::SoftExtended;
namespace arithmetic = soft;
#else
using Extended = long double;
namespace arithmetic = hard;
#endif

// The fields of the 80-bit format: the sign, the 15-bit biased exponent and the
// 64-bit significand with its explicit integer bit.
struct ExtendedBits {
    bool negative;
    std::uint16_t exponent;
    std::uint64_t significand;

    bool operator==(const ExtendedBits&) const = default;
};

inline constexpr int kExtendedBias = 16383;

namespace fp {

// Raises the error of a set of conditions. One operation raises at most one of
// these three.
[[noreturn]] inline void raise(unsigned conditions)
{
    if (conditions & kInvalid)
        throw FloatInvalidOperationError();
    if (conditions & kDivisionByZero)
        throw FloatDivisionByZeroError();
    throw FloatOverflowError();
}

// Runs op(conditions) and raises what it reported.
template <typename Op>
inline auto checked(Op op)
{
    unsigned conditions = 0;
    auto result = op(conditions);
    if (conditions)
        raise(conditions);
    return result;
}

// The entry points call this before they compute: on the x87 it sets 64-bit
// precision and rounding to nearest; the software format always works so.
inline void useExtendedPrecision()
{
#ifndef ZORVIK_SOFT_EXTENDED
    hard::useExtendedPrecision();
#endif
}

} // namespace fp

inline Extended add(Extended a, Extended b)
{
    return fp::checked([&](unsigned& c) { return arithmetic::add(a, b, c); });
}
inline Extended sub(Extended a, Extended b)
{
    return fp::checked([&](unsigned& c) { return arithmetic::sub(a, b, c); });
}
inline Extended mul(Extended a, Extended b)
{
    return fp::checked([&](unsigned& c) { return arithmetic::mul(a, b, c); });
}
inline Extended div(Extended a, Extended b)
{
    return fp::checked([&](unsigned& c) { return arithmetic::div(a, b, c); });
}
inline Extended sqrtExt(Extended a)
{
    return fp::checked([&](unsigned& c) { return arithmetic::sqrt(a, c); });
}

// Cuts toward zero in extended precision; the sign stays, so -0.5 becomes -0.
inline Extended truncExt(Extended a)
{
    return fp::checked([&](unsigned& c) { return arithmetic::trunc(a, c); });
}

// The nearest whole number, ties to even; the sign stays, so -0.5 becomes -0.
inline Extended roundExt(Extended a)
{
    return fp::checked([&](unsigned& c) { return arithmetic::nearbyint(a, c); });
}

// a * 2^n, rounded once.
inline Extended ldexpExt(Extended a, int n)
{
    return fp::checked([&](unsigned& c) { return arithmetic::ldexp(a, n, c); });
}

// Rounds an extended value to the nearest double; a magnitude beyond the double
// range is an overflow, as it is when the value is stored.
inline double toDouble(Extended a)
{
    return fp::checked([&](unsigned& c) { return arithmetic::toDouble(a, c); });
}

// Cuts toward zero; a value beyond the 64-bit range is an invalid operation.
inline std::int64_t toInt64(Extended a)
{
    return fp::checked([&](unsigned& c) { return arithmetic::toInt64(a, c); });
}

using arithmetic::isInfinite;
using arithmetic::isNaN;

inline ExtendedBits bitsOf(Extended a)
{
#ifdef ZORVIK_SOFT_EXTENDED
    return {a.negative(), a.exponent(), a.significand()};
#else
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &a, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&a) + 8, sizeof signExponent);
    return {(signExponent >> 15) != 0, static_cast<std::uint16_t>(signExponent & 0x7FFF), significand};
#endif
}

inline Extended fromBits(ExtendedBits bits)
{
#ifdef ZORVIK_SOFT_EXTENDED
    return Extended::fromBits(bits.negative, bits.exponent, bits.significand);
#else
    Extended a = 0;
    const auto signExponent = static_cast<std::uint16_t>((bits.negative ? 0x8000 : 0) | (bits.exponent & 0x7FFF));
    std::memcpy(&a, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&a) + 8, &signExponent, sizeof signExponent);
    return a;
#endif
}

inline bool signBit(Extended a)
{
    return bitsOf(a).negative;
}

inline Extended absExt(Extended a)
{
    ExtendedBits bits = bitsOf(a);
    bits.negative = false;
    return fromBits(bits);
}

} // namespace zorvik
