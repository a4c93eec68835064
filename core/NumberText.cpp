#include "NumberText.h"

#include "BigUInt.h"
#include "PlatformFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace zorvik {

namespace {

using detail::BigUInt;

// Scaling exponents at or beyond this bound give infinity or zero outright.
constexpr int kScaleLimit = 5120;
// 10^4932 is the largest power of ten below the extended maximum.
constexpr int kLargestFinitePower = 4932;

// 10^n as a 64-bit significand with its top bit set, times 2^exponent, rounded to
// nearest with ties to even from the exact power.
struct RoundedPower {
    std::uint64_t significand;
    int exponent;
};

class PowerTable {
public:
    PowerTable()
    {
        m_powers.reserve(kScaleLimit);
        m_values.reserve(kLargestFinitePower + 1);
        BigUInt power(1);
        for (int n = 0; n < kScaleLimit; ++n) {
            m_powers.push_back(roundTo64(power));
            if (n <= kLargestFinitePower) {
                const RoundedPower& p = m_powers.back();
                const auto exponent = static_cast<std::uint16_t>(p.exponent + 63 + kExtendedBias);
                m_values.push_back(fromBits({false, exponent, p.significand}));
            }
            power.mulSmall(10);
        }
    }

    static const PowerTable& instance()
    {
        static const PowerTable table;
        return table;
    }

    Extended value(int n) const { return m_values[n]; }
    const RoundedPower& rounded(int n) const { return m_powers[n]; }

private:
    static RoundedPower roundTo64(const BigUInt& x)
    {
        const int length = x.bitLength();
        if (length <= 64)
            return {x.low64() << (64 - length), length - 64};
        const int low = length - 64;
        std::uint64_t significand = x.bitsFrom(low);
        const bool half = x.bit(low - 1);
        const bool sticky = x.anyBitBelow(low - 1);
        int exponent = low;
        if (half && (sticky || (significand & 1u))) {
            if (++significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        return {significand, exponent};
    }

    std::vector<RoundedPower> m_powers;
    std::vector<Extended> m_values;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Scales the accumulated digits by 10^k in one extended operation.
Extended scaleByPowerOfTen(Extended digits, std::int64_t k)
{
    if (k == 0 || digits == 0)
        return digits;
    const PowerTable& table = PowerTable::instance();
    if (k > 0) {
        if (k <= kLargestFinitePower) {
            // Finite operands with an infinite product: that is the overflow.
            const Extended product = digits * table.value(static_cast<int>(k));
            if (isInfinite(product))
                throw FloatOverflowError();
            return product;
        }
        // The digits are a whole number of at least 1, so the product exceeds the
        // extended range.
        throw FloatOverflowError();
    }
    const int n = static_cast<int>(-k);
    // Dividing by a power of at least 1 can neither overflow nor divide by zero.
    if (n <= kLargestFinitePower)
        return digits / table.value(n);
    // The power itself is beyond the extended range: divide by its significand
    // and then scale by the power of two, which is exact unless the quotient is
    // subnormal.
    const RoundedPower& p = table.rounded(n);
    return ldexpExt(digits / static_cast<Extended>(p.significand), -p.exponent);
}

} // namespace

Extended PowerOfTen(int n)
{
    return PowerTable::instance().value(n);
}

ParsedNumber ParseNumber(std::string_view text)
{
    fp::useExtendedPrecision();
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return {0, 1};

    int i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == length)
        return {0, length + 1};

    // The integer and fraction digits form one digit string: for each digit, the
    // running value times ten plus the digit, in extended precision. While the
    // value stays below 10^19 every step is exact, so a 64-bit integer gives the
    // same value faster.
    std::uint64_t exactDigits = 0;
    int exactCount = 0;
    Extended digits = 0;
    const auto takeDigits = [&] {
        const int start = i;
        for (; i < length && isDigit(text[i]); ++i) {
            const int digit = text[i] - '0';
            if (exactCount < 19) {
                exactDigits = exactDigits * 10 + static_cast<std::uint64_t>(digit);
                if (exactDigits != 0)
                    ++exactCount;
                if (exactCount == 19)
                    digits = static_cast<Extended>(exactDigits);
            } else {
                digits = digits * 10;
                digits = digits + digit;
            }
        }
        return i - start;
    };
    takeDigits();
    std::int64_t fractionDigits = 0;
    if (i < length && text[i] == '.') {
        ++i;
        fractionDigits = takeDigits();
    }
    if (exactCount < 19)
        digits = static_cast<Extended>(exactDigits);
    // The running value only grows, so it overflowed exactly when it ended infinite.
    const bool digitsOverflowed = isInfinite(digits);

    std::int64_t exponent = 0;
    if (i < length && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < length && (text[i] == '-' || text[i] == '+')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == length)
            return {0, length + 1};
        if (!isDigit(text[i]))
            return {0, i + 1};
        while (i < length && isDigit(text[i])) {
            // Saturate: any exponent this large already means infinity or zero.
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i < length)
        return {0, i + 1};

    const std::int64_t k = exponent - fractionDigits;
    Extended value;
    if (k >= kScaleLimit) {
        value = std::numeric_limits<Extended>::infinity();
    } else if (k <= -kScaleLimit) {
        value = 0;
    } else {
        if (digitsOverflowed)
            throw FloatOverflowError();
        value = scaleByPowerOfTen(digits, k);
    }
    return {negative ? -value : value, 0};
}

namespace {

// floor(2 * a * 10^s) for a = significand * 2^binaryExponent, when it fits in 64
// bits, with whether the product was inexact. The doubled value carries the
// rounding bit.
struct ScaledDigits {
    bool tooLarge; // the doubled value needs more than 64 bits
    std::uint64_t twice;
    bool inexact;
};

ScaledDigits fromBig(const BigUInt& twice, bool inexact)
{
    return {twice.bitLength() > 64, twice.low64(), inexact};
}

ScaledDigits scaleExactly(std::uint64_t significand, int binaryExponent, int s)
{
    using U128 = unsigned __int128;
    int shift = binaryExponent + 1 + s; // the doubling, and the 2^s of 10^s

    // The usual case, numbers from about 10^-10 to 10^17: 5^s fits in 64 bits, the
    // product in 128, and the doubled value comes from shifting it right.
    if (s >= 0 && s <= 27 && shift <= 0) {
        std::uint64_t pow5 = 1;
        for (int i = 0; i < s; ++i)
            pow5 *= 5;
        const U128 product = static_cast<U128>(significand) * pow5;
        const int right = -shift;
        if (right >= 128)
            return {false, 0, product != 0};
        const U128 twice = product >> right;
        const bool inexact = right > 0 && (product & ((U128{1} << right) - 1)) != 0;
        return {(twice >> 64) != 0, static_cast<std::uint64_t>(twice), inexact};
    }

    BigUInt twice(significand);
    bool inexact = false;
    if (s >= 0) {
        twice.mulPow5(s);
        if (shift >= 0)
            twice.shiftLeft(shift);
        else
            inexact = twice.shiftRight(-shift);
    } else if (shift >= 0) {
        twice.shiftLeft(shift);
        inexact = twice.divPow5(-s);
    } else {
        // Divide before shifting so no bit is lost before the division.
        inexact = twice.divPow5(-s);
        inexact |= twice.shiftRight(-shift);
    }
    return fromBig(twice, inexact);
}

constexpr std::uint64_t kTen17 = 100000000000000000ull;
constexpr std::uint64_t kTen18 = 1000000000000000000ull;
constexpr std::uint64_t kTen14 = 100000000000000ull;
constexpr std::uint64_t kTen15 = 1000000000000000ull;

// The 18 significant digits of a, rounded to nearest with ties to even, and the
// power of ten of the first digit, for a normal positive a.
void eighteenDigits(Extended a, std::uint64_t& digits, int& firstDigitPower)
{
    // a = significand * 2^binaryExponent, read from the format's own fields.
    const ExtendedBits bits = bitsOf(a);
    const std::uint64_t significand = bits.significand;
    const int binaryExponent = bits.exponent - kExtendedBias - 63;
    const int e2 = binaryExponent + 64;

    // a lies in [2^(e2-1), 2^e2), so this is floor(log10 a) or one less.
    int p = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398119521));
    for (;;) {
        const ScaledDigits scaled = scaleExactly(significand, binaryExponent, 17 - p);
        // scaled.twice = floor(2 * a * 10^(17-p)); it must hold 18 digits, i.e. the
        // halved value must lie in [10^17, 10^18).
        if (scaled.tooLarge || (scaled.twice >> 1) >= kTen18) {
            ++p;
            continue;
        }
        if ((scaled.twice >> 1) < kTen17) {
            --p;
            continue;
        }
        std::uint64_t n = scaled.twice >> 1;
        const bool half = scaled.twice & 1u;
        if (half && (scaled.inexact || (n & 1u)))
            ++n;
        if (n == kTen18) {
            n = kTen17;
            ++p;
        }
        digits = n;
        firstDigitPower = p;
        return;
    }
}

} // namespace

std::string FormatNumber(Extended value, char separator)
{
    if (isNaN(value))
        return "NAN";
    const bool negative = signBit(value);
    if (isInfinite(value))
        return negative ? "-INF" : "INF";
    if (bitsOf(value).exponent == 0)
        return "0"; // zero of either sign, and values below the normal range
    const Extended magnitude = absExt(value);

    std::uint64_t digits18 = 0;
    int p = 0;
    eighteenDigits(magnitude, digits18, p);

    // Keep 15 digits: the 16th decides, the 17th and 18th are cut off.
    std::uint64_t d = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        if (++d == kTen15) {
            d = kTen14;
            ++p;
        }
    }
    char buffer[16];
    int count = 15;
    for (int i = 14; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + d % 10);
        d /= 10;
    }
    while (count > 1 && buffer[count - 1] == '0')
        --count;
    const std::string_view D(buffer, count);
    const int E = p + 1; // |value| = 0.D * 10^E

    std::string out;
    out.reserve(32);
    if (negative)
        out += '-';
    if (E >= -3 && E <= 15) {
        if (E <= 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-E), '0');
            out += D;
        } else if (count <= E) {
            out += D;
            out.append(static_cast<std::size_t>(E - count), '0');
        } else {
            out += D.substr(0, E);
            out += separator;
            out += D.substr(E);
        }
    } else {
        out += D[0];
        if (count > 1) {
            out += separator;
            out += D.substr(1);
        }
        out += 'E';
        const int shown = E - 1;
        if (shown < 0)
            out += '-';
        out += std::to_string(shown < 0 ? -shown : shown);
    }
    return out;
}

namespace {

using U128 = unsigned __int128;

std::string decimalDigits(U128 n)
{
    std::string digits;
    do {
        digits += static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return {digits.rbegin(), digits.rend()};
}

// The exact decimal expansion of a value: its whole digits (at least "0") and
// every digit of its fraction (none for a whole number).
struct Expansion {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

std::optional<Expansion> expandExactly(Extended value)
{
    const ExtendedBits bits = bitsOf(value);
    Expansion x;
    x.negative = bits.negative;
    if (bits.exponent == 0 && bits.significand == 0) {
        x.negative = false; // a zero of either sign is written 0, as FormatNumber does
        x.whole = "0";
        return x;
    }
    const int e = bits.exponent - kExtendedBias - 63; // value = significand * 2^e
    if (bits.exponent == 0 || bits.exponent == 0x7FFF || e > 63 || e < -124)
        return std::nullopt;
    if (e >= 0) {
        x.whole = decimalDigits(static_cast<U128>(bits.significand) << e);
        return x;
    }
    const int fractionBits = -e;
    const U128 mask = (U128{1} << fractionBits) - 1;
    x.whole = decimalDigits(static_cast<U128>(bits.significand) >> fractionBits);
    // Below 2^124, so ten times it still fits.
    U128 fraction = static_cast<U128>(bits.significand) & mask;
    while (fraction != 0) {
        fraction *= 10;
        x.fraction += static_cast<char>('0' + static_cast<int>(fraction >> fractionBits));
        fraction &= mask;
    }
    return x;
}

// x rounded to `decimals` places, ties to even (or, with halfUp, away from zero),
// as whole and fraction digits with the fraction's trailing zeros dropped.
Expansion rounded(const Expansion& x, std::size_t decimals, bool halfUp = false)
{
    if (x.fraction.size() <= decimals)
        return x;
    std::string digits = x.whole + x.fraction.substr(0, decimals);
    const char next = x.fraction[decimals];
    const bool beyond = x.fraction.find_first_not_of('0', decimals + 1) != std::string::npos;
    const bool up = next > '5' || (next == '5' && (halfUp || beyond || (digits.back() - '0') % 2 == 1));
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    Expansion out;
    out.negative = x.negative;
    out.whole = digits.substr(0, digits.size() - decimals);
    out.fraction = digits.substr(digits.size() - decimals);
    while (!out.fraction.empty() && out.fraction.back() == '0')
        out.fraction.pop_back();
    return out;
}

std::string written(const Expansion& x, char separator, bool more = false)
{
    // Zero has no sign, whichever side it was reached from.
    const bool zero = x.whole == "0" && x.fraction.find_first_not_of('0') == std::string::npos;
    std::string out = x.negative && !zero ? "-" : "";
    out += x.whole;
    if (!x.fraction.empty()) {
        out += separator;
        out += x.fraction;
    }
    if (more)
        out += "…";
    return out;
}

// The decimals a reader is shown first.
constexpr std::size_t kShownDecimals = 4;

} // namespace

std::string FormatUncut(Extended uncut, double stored, bool truncated, char separator)
{
    const std::optional<Expansion> exact = expandExactly(uncut);
    const std::optional<Expansion> result = expandExactly(stored);
    if (!exact || !result)
        return FormatNumber(uncut, separator);
    const Expansion shown = rounded(*exact, kShownDecimals);
    // A value too small for the usual decimals is shown to its first digit.
    const std::size_t firstDigit = exact->fraction.find_first_not_of('0');
    if (shown.whole == "0" && shown.fraction.empty() && exact->whole == "0" && firstDigit != std::string::npos) {
        Expansion cut = *exact;
        cut.fraction = exact->fraction.substr(0, firstDigit + 1);
        return written(cut, separator, cut.fraction.size() < exact->fraction.size());
    }
    // A truncation keeps the whole part; a rounding to hundredths, read half up
    // from the digits shown, must give the stored value.
    const bool tellsWhy = truncated ? shown.whole == exact->whole
                                    : rounded(shown, 2, true).whole == rounded(*result, 2).whole &&
                                          rounded(shown, 2, true).fraction == rounded(*result, 2).fraction;
    if (tellsWhy || exact->fraction.size() <= kShownDecimals)
        return written(shown, separator);
    // The exact digits, up to the first after the usual four that is not a nine.
    const std::size_t last = exact->fraction.find_first_not_of('9', kShownDecimals);
    Expansion cut = *exact;
    cut.fraction = exact->fraction.substr(0, last == std::string::npos ? std::string::npos : last + 1);
    return written(cut, separator, cut.fraction.size() < exact->fraction.size());
}

char LocaleDecimalSeparator()
{
    const std::string radix = platform::systemDecimalSeparator();
    if (radix.empty())
        return '.';
    const auto first = static_cast<unsigned char>(radix[0]);
    // A separator of several bytes cannot be written as one character.
    if (first >= 0x80 || first < 0x20)
        return '.';
    return static_cast<char>(first);
}

} // namespace zorvik
