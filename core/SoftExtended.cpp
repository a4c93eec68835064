#include "SoftExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <utility>

namespace zorvik::soft {

namespace {

using fp::kDivisionByZero;
using fp::kInvalid;
using fp::kOverflow;
using U128 = unsigned __int128;

constexpr int kBias = SoftExtended::kBias;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignalingNaN, Unsupported };

Kind kindOf(SoftExtended a)
{
    const std::uint16_t e = a.exponent();
    const std::uint64_t s = a.significand();
    if (e == kMaxExponent) {
        if (!(s & kIntegerBit))
            return Kind::Unsupported; // pseudo-infinity or pseudo-NaN
        if ((s << 1) == 0)
            return Kind::Infinity;
        return (s & kQuietBit) ? Kind::QuietNaN : Kind::SignalingNaN;
    }
    if (e == 0)
        return s == 0 ? Kind::Zero : Kind::Finite;               // subnormal or pseudo-denormal
    return (s & kIntegerBit) ? Kind::Finite : Kind::Unsupported; // unnormal
}

bool isNaNKind(Kind k)
{
    return k == Kind::QuietNaN || k == Kind::SignalingNaN;
}

// The x87's answer to an invalid operation: the negative quiet NaN with the
// smallest payload, its "real indefinite".
constexpr SoftExtended kIndefinite = SoftExtended::fromBits(true, kMaxExponent, kIntegerBit | kQuietBit);

SoftExtended zero(bool negative)
{
    return SoftExtended::fromBits(negative, 0, 0);
}
SoftExtended infinity(bool negative)
{
    return SoftExtended::fromBits(negative, kMaxExponent, kIntegerBit);
}
SoftExtended quiet(SoftExtended a)
{
    return SoftExtended::fromBits(a.negative(), a.exponent(), a.significand() | kQuietBit);
}

// A finite non-zero value as significand * 2^(exponent - kBias - 63) with the
// significand's top bit set; below the normal range the exponent drops below 1.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(SoftExtended a)
{
    const int exponent = a.exponent() ? a.exponent() : 1;
    const int shift = std::countl_zero(a.significand());
    return {a.negative(), exponent - shift, a.significand() << shift};
}

int countLeadingZeros(U128 m)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// m shifted right by n bits, with any bit shifted out kept in the lowest bit so
// that rounding still sees that the value lies above the truncated one.
U128 shiftRightJamming(U128 m, int n)
{
    if (n <= 0)
        return m;
    if (n >= 128)
        return m != 0;
    return (m >> n) | ((m & ((U128{1} << n) - 1)) != 0);
}

// Rounds sign * m * 2^(exponent - kBias - 127) to the format, to nearest with ties
// to even, giving a subnormal below the normal range and infinity with the
// overflow condition beyond it.
SoftExtended roundAndPack(bool negative, int exponent, U128 m, unsigned& conditions)
{
    if (m == 0)
        return zero(negative);
    const int shift = countLeadingZeros(m);
    m <<= shift;
    exponent -= shift;
    if (exponent <= 0) {
        m = shiftRightJamming(m, 1 - exponent);
        exponent = 0;
    }
    auto significand = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > kHalf || (rest == kHalf && (significand & 1u))) {
        if (++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        } else if (exponent == 0 && (significand & kIntegerBit)) {
            exponent = 1; // a subnormal rounded up to the smallest normal
        }
    }
    if (exponent >= kMaxExponent) {
        conditions |= kOverflow;
        return infinity(negative);
    }
    return SoftExtended::fromBits(negative, static_cast<std::uint16_t>(exponent), significand);
}

// The NaN an operation with a NaN operand gives: a signaling NaN is made quiet
// with the invalid condition. Of two NaNs the x87 takes a quiet one over a
// signaling one, and otherwise the one with the larger significand.
SoftExtended propagateNaN(SoftExtended a, Kind ka, SoftExtended b, Kind kb, unsigned& conditions)
{
    if (ka == Kind::SignalingNaN || kb == Kind::SignalingNaN)
        conditions |= kInvalid;
    if (!isNaNKind(ka))
        return quiet(b);
    if (!isNaNKind(kb))
        return quiet(a);
    if (ka != kb)
        return ka == Kind::QuietNaN ? a : b;
    const SoftExtended qa = quiet(a);
    const SoftExtended qb = quiet(b);
    if (qa.significand() != qb.significand())
        return qa.significand() > qb.significand() ? qa : qb;
    return qa.negative() ? qb : qa;
}

// The first steps every two-operand operation shares: invalid encodings and
// NaNs. Returns true with the result set when they decide it.
bool specialOperands(SoftExtended a, Kind ka, SoftExtended b, Kind kb, SoftExtended& result, unsigned& conditions)
{
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        conditions |= kInvalid;
        result = kIndefinite;
        return true;
    }
    if (isNaNKind(ka) || isNaNKind(kb)) {
        result = propagateNaN(a, ka, b, kb, conditions);
        return true;
    }
    return false;
}

SoftExtended addSigned(SoftExtended a, SoftExtended b, bool negateB, unsigned& conditions)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    SoftExtended result;
    if (specialOperands(a, ka, b, kb, result, conditions))
        return result;
    const bool signA = a.negative();
    const bool signB = b.negative() != negateB;
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity && signA != signB) {
            conditions |= kInvalid;
            return kIndefinite;
        }
        return infinity(signA);
    }
    if (kb == Kind::Infinity)
        return infinity(signB);
    if (ka == Kind::Zero && kb == Kind::Zero)
        return zero(signA && signB);
    if (kb == Kind::Zero) {
        const Unpacked u = unpack(a);
        return roundAndPack(signA, u.exponent, U128{u.significand} << 64, conditions);
    }
    if (ka == Kind::Zero) {
        const Unpacked u = unpack(b);
        return roundAndPack(signB, u.exponent, U128{u.significand} << 64, conditions);
    }

    Unpacked x = unpack(a);
    Unpacked y = unpack(b);
    x.negative = signA;
    y.negative = signB;
    if (y.exponent > x.exponent || (y.exponent == x.exponent && y.significand > x.significand))
        std::swap(x, y);
    // 63 bits of room below each significand, so that the sum has room for its
    // carry and a difference keeps guard bits for its rounding.
    const U128 mx = U128{x.significand} << 63;
    const U128 my = shiftRightJamming(U128{y.significand} << 63, x.exponent - y.exponent);
    if (x.negative == y.negative)
        return roundAndPack(x.negative, x.exponent + 1, mx + my, conditions);
    const U128 difference = mx - my;
    if (difference == 0)
        return zero(false);
    return roundAndPack(x.negative, x.exponent + 1, difference, conditions);
}

} // namespace

SoftExtended::SoftExtended(long double value)
{
#if __LDBL_MANT_DIG__ == 64
    std::memcpy(&m_significand, &value, sizeof m_significand);
    std::memcpy(&m_signExponent, reinterpret_cast<const char*>(&value) + 8, sizeof m_signExponent);
#elif __LDBL_MANT_DIG__ == 53
    *this = SoftExtended(static_cast<double>(value));
#else
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        *this = fromBits(negative, kMaxExponent, kIntegerBit | kQuietBit);
    } else if (std::isinf(value)) {
        *this = infinity(negative);
    } else if (value == 0) {
        *this = zero(negative);
    } else {
        // Every digit of a wider significand fits in two 64-bit words.
        int e = 0;
        const long double fraction = std::frexp(std::fabs(value), &e); // in [0.5, 1)
        const long double scaled = std::ldexp(fraction, 64);
        const auto high = static_cast<std::uint64_t>(scaled);
        const auto low = static_cast<std::uint64_t>(std::ldexp(scaled - static_cast<long double>(high), 64));
        unsigned ignored = 0;
        *this = roundAndPack(negative, e - 1 + kBias, (U128{high} << 64) | low, ignored);
    }
#endif
}

SoftExtended::operator long double() const
{
#if __LDBL_MANT_DIG__ == 64
    long double value = 0;
    std::memcpy(&value, &m_significand, sizeof m_significand);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &m_signExponent, sizeof m_signExponent);
    return value;
#else
    const Kind k = kindOf(*this);
    long double magnitude;
    if (k == Kind::Zero)
        magnitude = 0;
    else if (k == Kind::Infinity)
        magnitude = HUGE_VALL;
    else if (k == Kind::Finite)
        magnitude = std::ldexp(static_cast<long double>(m_significand), (exponent() ? exponent() : 1) - kBias - 63);
    else
        magnitude = NAN;
    return negative() ? -magnitude : magnitude;
#endif
}

SoftExtended add(SoftExtended a, SoftExtended b, unsigned& conditions)
{
    return addSigned(a, b, false, conditions);
}

SoftExtended sub(SoftExtended a, SoftExtended b, unsigned& conditions)
{
    return addSigned(a, b, true, conditions);
}

SoftExtended mul(SoftExtended a, SoftExtended b, unsigned& conditions)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    SoftExtended result;
    if (specialOperands(a, ka, b, kb, result, conditions))
        return result;
    const bool negative = a.negative() != b.negative();
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero) {
            conditions |= kInvalid;
            return kIndefinite;
        }
        return infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero)
        return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    return roundAndPack(negative, x.exponent + y.exponent - kBias + 1, U128{x.significand} * y.significand, conditions);
}

SoftExtended div(SoftExtended a, SoftExtended b, unsigned& conditions)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    SoftExtended result;
    if (specialOperands(a, ka, b, kb, result, conditions))
        return result;
    const bool negative = a.negative() != b.negative();
    if (ka == Kind::Infinity) {
        if (kb == Kind::Infinity) {
            conditions |= kInvalid;
            return kIndefinite;
        }
        return infinity(negative);
    }
    if (kb == Kind::Infinity)
        return zero(negative);
    if (kb == Kind::Zero) {
        if (ka == Kind::Zero) {
            conditions |= kInvalid;
            return kIndefinite;
        }
        conditions |= kDivisionByZero;
        return infinity(negative);
    }
    if (ka == Kind::Zero)
        return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // floor(x / y * 2^127) in two steps of 64 bits; x / y lies in (1/2, 2), so the
    // first quotient fits in 64 bits. A remainder left over is kept as a sticky bit.
    const U128 first = (U128{x.significand} << 63);
    const U128 q1 = first / y.significand;
    const U128 r1 = first % y.significand;
    const U128 second = r1 << 64;
    const U128 q2 = second / y.significand;
    const U128 r2 = second % y.significand;
    const U128 quotient = (q1 << 64) | q2 | (r2 != 0);
    return roundAndPack(negative, x.exponent - y.exponent + kBias, quotient, conditions);
}

SoftExtended sqrt(SoftExtended a, unsigned& conditions)
{
    const Kind k = kindOf(a);
    if (k == Kind::Unsupported) {
        conditions |= kInvalid;
        return kIndefinite;
    }
    if (isNaNKind(k))
        return propagateNaN(a, k, a, k, conditions);
    if (k == Kind::Zero)
        return a;
    if (a.negative()) {
        conditions |= kInvalid;
        return kIndefinite;
    }
    if (k == Kind::Infinity)
        return a;

    // a = s * 2^(e - 63) = M * 2^(2k) with M = s * 2^t, t = 65 or 66 so that the
    // power is even; M has 129 or 130 bits, its root 65: 64 bits and a guard bit.
    const Unpacked u = unpack(a);
    const int e = u.exponent - kBias;
    const int t = ((e - 63 - 65) % 2 == 0) ? 65 : 66;
    const int k2 = e - 63 - t;
    const auto bitOfM = [&](int p) -> unsigned {
        return (p >= t && p - t < 64) ? static_cast<unsigned>((u.significand >> (p - t)) & 1u) : 0u;
    };
    // The root digit by digit, two bits of M at a time from the top.
    U128 remainder = 0;
    U128 root = 0;
    for (int p = 129; p >= 1; p -= 2) {
        remainder = (remainder << 2) | (bitOfM(p) << 1) | bitOfM(p - 1);
        const U128 trial = (root << 2) | 1;
        root <<= 1;
        if (remainder >= trial) {
            remainder -= trial;
            root |= 1;
        }
    }
    // A root is never exactly half-way between two 64-bit values, so the guard
    // bit and the sticky remainder decide the rounding alone.
    return roundAndPack(false, k2 / 2 + 65 + kBias, (root << 62) | (remainder != 0), conditions);
}

namespace {

// The whole part of a finite value, and whether the cut-off fraction was at
// least a half, more than a half.
struct WholePart {
    SoftExtended value;
    bool halfOrMore;
    bool moreThanHalf;
};

// Rounds a NaN, an infinity or a zero: the answers that do not depend on the
// rounding direction. Returns true with the result set when it did.
bool specialInteger(SoftExtended a, SoftExtended& result, unsigned& conditions)
{
    const Kind k = kindOf(a);
    if (k == Kind::Unsupported) {
        conditions |= kInvalid;
        result = kIndefinite;
        return true;
    }
    if (isNaNKind(k)) {
        if (k == Kind::SignalingNaN)
            conditions |= kInvalid;
        result = quiet(a);
        return true;
    }
    if (k == Kind::Infinity || k == Kind::Zero) {
        result = a;
        return true;
    }
    return false;
}

} // namespace

SoftExtended trunc(SoftExtended a, unsigned& conditions)
{
    SoftExtended result;
    if (specialInteger(a, result, conditions))
        return result;
    const int e = a.exponent() - kBias;
    if (a.exponent() == 0 || e < 0)
        return zero(a.negative());
    if (e >= 63)
        return a;
    const std::uint64_t fractionMask = (std::uint64_t{1} << (63 - e)) - 1;
    return SoftExtended::fromBits(a.negative(), a.exponent(), a.significand() & ~fractionMask);
}

SoftExtended nearbyint(SoftExtended a, unsigned& conditions)
{
    SoftExtended result;
    if (specialInteger(a, result, conditions))
        return result;
    const Unpacked u = unpack(a);
    const int e = u.exponent - kBias;
    if (e >= 63)
        return a;
    if (e < -1)
        return zero(a.negative());   // below a half
    const int fractionBits = 63 - e; // 1 to 64
    const U128 m = u.significand;
    const U128 mask = (U128{1} << fractionBits) - 1;
    const U128 fraction = m & mask;
    const U128 half = U128{1} << (fractionBits - 1);
    U128 whole = m >> fractionBits;
    if (fraction > half || (fraction == half && (whole & 1u)))
        ++whole;
    if (whole == 0)
        return zero(a.negative());
    unsigned ignored = 0;
    return roundAndPack(a.negative(), kBias + 127, whole, ignored);
}

SoftExtended ldexp(SoftExtended a, int n, unsigned& conditions)
{
    SoftExtended result;
    if (specialInteger(a, result, conditions))
        return result;
    // Beyond these bounds every finite value overflows or vanishes alike.
    n = n > 40000 ? 40000 : n < -40000 ? -40000 : n;
    const Unpacked u = unpack(a);
    return roundAndPack(u.negative, u.exponent + n, U128{u.significand} << 64, conditions);
}

double toDouble(SoftExtended a, unsigned& conditions)
{
    constexpr std::uint64_t kDoubleSign = std::uint64_t{1} << 63;
    constexpr std::uint64_t kDoubleInfinity = std::uint64_t{0x7FF} << 52;
    const Kind k = kindOf(a);
    const std::uint64_t sign = a.negative() ? kDoubleSign : 0;
    switch (k) {
    case Kind::Unsupported:
        conditions |= kInvalid;
        return BitCast<double>(kDoubleSign | kDoubleInfinity | (std::uint64_t{1} << 51));
    case Kind::SignalingNaN: conditions |= kInvalid; [[fallthrough]];
    case Kind::QuietNaN:
        // The payload keeps its top 52 bits below the integer bit.
        return BitCast<double>(sign | kDoubleInfinity | (std::uint64_t{1} << 51) |
                                     ((a.significand() >> 11) & ((std::uint64_t{1} << 52) - 1)));
    case Kind::Infinity: return BitCast<double>(sign | kDoubleInfinity);
    case Kind::Zero: return BitCast<double>(sign);
    case Kind::Finite: break;
    }
    const Unpacked u = unpack(a);
    const int e = u.exponent - kBias;
    if (e > 1023) {
        conditions |= kOverflow;
        return BitCast<double>(sign | kDoubleInfinity);
    }
    // The 53 bits a double keeps (fewer below its normal range), and the rest.
    const int dropped = e >= -1022 ? 11 : 11 + (-1022 - e);
    const U128 m = shiftRightJamming(U128{u.significand} << 64, dropped);
    auto kept = static_cast<std::uint64_t>(m >> 64);
    const auto rest = static_cast<std::uint64_t>(m);
    if (rest > kHalf || (rest == kHalf && (kept & 1u)))
        ++kept;
    if (e < -1022) // a subnormal; a carry into bit 52 makes the smallest normal
        return BitCast<double>(sign | kept);
    int biased = e + 1023;
    if (kept >> 53) {
        kept >>= 1;
        ++biased;
    }
    if (biased >= 0x7FF) {
        conditions |= kOverflow;
        return BitCast<double>(sign | kDoubleInfinity);
    }
    return BitCast<double>(sign | (static_cast<std::uint64_t>(biased) << 52) |
                                 (kept & ((std::uint64_t{1} << 52) - 1)));
}

std::int64_t toInt64(SoftExtended a, unsigned& conditions)
{
    constexpr std::int64_t kIndefiniteInteger = std::numeric_limits<std::int64_t>::min();
    const Kind k = kindOf(a);
    if (k == Kind::Zero)
        return 0;
    if (k != Kind::Finite) {
        conditions |= kInvalid;
        return kIndefiniteInteger;
    }
    const Unpacked u = unpack(a);
    const int e = u.exponent - kBias;
    if (e < 0)
        return 0;
    if (e >= 63) {
        if (!(u.negative && e == 63 && u.significand == kIntegerBit))
            conditions |= kInvalid;
        return kIndefiniteInteger;
    }
    const auto magnitude = static_cast<std::int64_t>(u.significand >> (63 - e));
    return u.negative ? -magnitude : magnitude;
}

namespace {

// The magnitude as a number that orders like the value: a pseudo-denormal reads
// as the normal of the same significand.
U128 orderedMagnitude(SoftExtended a)
{
    const std::uint16_t e = a.exponent();
    const unsigned effective = (e == 0 && (a.significand() & kIntegerBit)) ? 1u : e;
    return (U128{effective} << 64) | a.significand();
}

} // namespace

std::partial_ordering compare(SoftExtended a, SoftExtended b)
{
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    if (isNaNKind(ka) || isNaNKind(kb) || ka == Kind::Unsupported || kb == Kind::Unsupported)
        return std::partial_ordering::unordered;
    const U128 ma = orderedMagnitude(a);
    const U128 mb = orderedMagnitude(b);
    if (ma == 0 && mb == 0)
        return std::partial_ordering::equivalent;
    if (a.negative() != b.negative())
        return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    const std::strong_ordering byMagnitude = a.negative() ? mb <=> ma : ma <=> mb;
    return byMagnitude;
}

bool isNaN(SoftExtended a)
{
    const Kind k = kindOf(a);
    return isNaNKind(k) || k == Kind::Unsupported;
}

bool isInfinite(SoftExtended a)
{
    return kindOf(a) == Kind::Infinity;
}

std::ostream& operator<<(std::ostream& out, SoftExtended a)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s0x%04X:%016llX", a.negative() ? "-" : "+", a.exponent(),
                  static_cast<unsigned long long>(a.significand()));
    return out << text;
}

} // namespace zorvik::soft
