#pragma once

// The 80-bit extended format in software, giving bit for bit what the x87 gives
// with 64-bit precision control and rounding to nearest, ties to even: a 64-bit
// significand with an explicit integer bit, a 15-bit exponent biased by 16383,
// subnormals, infinities and NaNs.
//
// Each operation adds to `conditions` the invalid, division-by-zero and
// overflow conditions the x87 raises for it. Encodings the x87 no longer
// accepts (pseudo-NaNs, pseudo-infinities, unnormals) are invalid operands, as
// there. A pseudo-denormal (exponent field 0 with the integer bit set) is read
// as the x87 reads it, with the exponent of the smallest normal; no operation
// makes one, so results are always in the canonical encoding.

#include "BitCast.h"
#include "ExtendedConditions.h"

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>

namespace zorvik::soft {

class SoftExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

    constexpr SoftExtended() = default;

    // Whole numbers up to 64 bits are exact, as the x87 loads them.
    template <std::integral T>
    constexpr SoftExtended(T value)
    {
        if constexpr (std::is_signed_v<T>) {
            const bool negative = value < 0;
            const auto magnitude =
                negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
            *this = fromMagnitude(negative, magnitude);
        } else {
            *this = fromMagnitude(false, static_cast<std::uint64_t>(value));
        }
    }

    // Exact; a signaling NaN becomes quiet, as the x87 loads it.
    constexpr SoftExtended(double value)
    {
        const auto bits = BitCast<std::uint64_t>(value);
        const bool negative = bits >> 63;
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            const std::uint64_t nan = fraction ? (std::uint64_t{1} << 62) | (fraction << 11) : 0;
            *this = fromBits(negative, kExponentMask, kIntegerBit | nan);
        } else if (exponent == 0) {
            if (fraction == 0) {
                *this = fromBits(negative, 0, 0);
            } else {
                const int shift = std::countl_zero(fraction);
                *this = fromBits(negative, static_cast<std::uint16_t>(kBias - 1011 - shift), fraction << shift);
            }
        } else {
            *this =
                fromBits(negative, static_cast<std::uint16_t>(exponent - 1023 + kBias), kIntegerBit | (fraction << 11));
        }
    }

    // Exact where long double is the 80-bit format; elsewhere rounded to nearest.
    SoftExtended(long double value);
    explicit operator long double() const;

    static constexpr SoftExtended fromBits(bool negative, std::uint16_t exponent, std::uint64_t significand)
    {
        SoftExtended x;
        x.m_significand = significand;
        x.m_signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent & kExponentMask));
        return x;
    }

    constexpr bool negative() const { return m_signExponent >> 15; }
    constexpr std::uint16_t exponent() const { return m_signExponent & kExponentMask; }
    constexpr std::uint64_t significand() const { return m_significand; }

    constexpr SoftExtended operator-() const { return fromBits(!negative(), exponent(), m_significand); }

private:
    static constexpr SoftExtended fromMagnitude(bool negative, std::uint64_t magnitude)
    {
        if (magnitude == 0)
            return {};
        const int shift = std::countl_zero(magnitude);
        return fromBits(negative, static_cast<std::uint16_t>(kBias + 63 - shift), magnitude << shift);
    }

    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

SoftExtended add(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended sub(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended mul(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended div(SoftExtended a, SoftExtended b, unsigned& conditions);
SoftExtended sqrt(SoftExtended a, unsigned& conditions);
// Toward zero; the sign stays.
SoftExtended trunc(SoftExtended a, unsigned& conditions);
// To the nearest whole number, ties to even.
SoftExtended nearbyint(SoftExtended a, unsigned& conditions);
// a * 2^n with one rounding.
SoftExtended ldexp(SoftExtended a, int n, unsigned& conditions);
double toDouble(SoftExtended a, unsigned& conditions);
// Toward zero; NaNs, infinities and values beyond the range are invalid and give
// the smallest integer.
std::int64_t toInt64(SoftExtended a, unsigned& conditions);

// Raises nothing: a NaN is unordered, and an invalid encoding is taken for one.
std::partial_ordering compare(SoftExtended a, SoftExtended b);

bool isNaN(SoftExtended a);
bool isInfinite(SoftExtended a);

// Operators as on long double: they raise nothing.
inline SoftExtended operator+(SoftExtended a, SoftExtended b)
{
    unsigned ignored = 0;
    return add(a, b, ignored);
}
inline SoftExtended operator-(SoftExtended a, SoftExtended b)
{
    unsigned ignored = 0;
    return sub(a, b, ignored);
}
inline SoftExtended operator*(SoftExtended a, SoftExtended b)
{
    unsigned ignored = 0;
    return mul(a, b, ignored);
}
inline SoftExtended operator/(SoftExtended a, SoftExtended b)
{
    unsigned ignored = 0;
    return div(a, b, ignored);
}
inline SoftExtended& operator+=(SoftExtended& a, SoftExtended b)
{
    return a = a + b;
}
inline SoftExtended& operator-=(SoftExtended& a, SoftExtended b)
{
    return a = a - b;
}
inline SoftExtended& operator*=(SoftExtended& a, SoftExtended b)
{
    return a = a * b;
}
inline SoftExtended& operator/=(SoftExtended& a, SoftExtended b)
{
    return a = a / b;
}
inline bool operator==(SoftExtended a, SoftExtended b)
{
    return compare(a, b) == std::partial_ordering::equivalent;
}
inline std::partial_ordering operator<=>(SoftExtended a, SoftExtended b)
{
    return compare(a, b);
}

// The bits in hexadecimal, for test messages.
std::ostream& operator<<(std::ostream& out, SoftExtended a);

} // namespace zorvik::soft

template <>
class std::numeric_limits<zorvik::soft::SoftExtended> {
    using T = zorvik::soft::SoftExtended;

public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr int digits = 64;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;

    static constexpr T min() { return T::fromBits(false, 1, T::kIntegerBit); }
    static constexpr T max() { return T::fromBits(false, 0x7FFE, ~std::uint64_t{0}); }
    static constexpr T lowest() { return -max(); }
    static constexpr T epsilon() { return T::fromBits(false, T::kBias - 63, T::kIntegerBit); }
    static constexpr T infinity() { return T::fromBits(false, 0x7FFF, T::kIntegerBit); }
    static constexpr T quiet_NaN() { return T::fromBits(false, 0x7FFF, T::kIntegerBit | (std::uint64_t{1} << 62)); }
    static constexpr T signaling_NaN() { return T::fromBits(false, 0x7FFF, T::kIntegerBit | 1); }
    static constexpr T denorm_min() { return T::fromBits(false, 0, 1); }
};
