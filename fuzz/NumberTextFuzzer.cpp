// Reads any bytes as a number, and formats and re-reads every finite value it
// can make of them: the value the text gave, and the bytes taken as a double and
// as an extended value.
//
// ParseNumber and FormatNumber run under a comma locale, the references (the C
// library's strtold and printf, and a regular expression for the grammar) under
// the "C" locale, so a dependence on the locale shows up as a difference.
//
// What is checked:
// - the error position is the one the grammar gives: 0 for a number, else the
//   first character that no number can continue with, or length + 1 when the
//   text is a number cut short;
// - the value of a number with at most 19 significant digits and a scale within
//   10^4932 is its digits times or divided by the correctly rounded power of
//   ten, one extended rounding, bit for bit (within 10^27 that is the correctly
//   rounded value of the text); any other value is within 2^-50 of it;
//   "Floating point overflow" only for texts at the top of the extended range;
//   scales of 10^5120 and beyond give infinity, of 10^-5120 and below zero. This
//   holds for texts of up to 100 digits with exponents of up to 9 digits; longer
//   ones only must not crash;
// - "back to 15 digits": for a finite value v, FormatNumber(v) is the text of
//   the 15 significant digits of v rounded as the form prescribes (from 18
//   correctly rounded digits), and reading that text and formatting the value
//   read gives the same text again -- also after rounding it to a double when v
//   was a double. The text has at most 15 significant digits, no separator or
//   fraction zero at its end, and differs between the separators "." and ","
//   only in that one character. The exceptions are the values the form itself
//   cannot bring back: a 15-digit text below the normal extended range reads as
//   a subnormal, which formats as "0", and the largest doubles round up to a
//   text beyond the double range.

#include "Errors.h"
#include "NumberText.h"
#include "PrintableBytes.h"

#include <locale.h>
#include <regex.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using zorvik::Extended;

namespace {

locale_t g_cLocale = nullptr;
locale_t g_commaLocale = nullptr;
regex_t g_numberGrammar;

class ThreadLocale {
public:
    explicit ThreadLocale(locale_t locale) : m_previous(uselocale(locale)) {}
    ~ThreadLocale() { uselocale(m_previous); }
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

private:
    locale_t m_previous;
};

std::string bits(Extended value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", value);
    return text;
}

[[noreturn]] void fault(const std::string& what)
{
    std::fprintf(stderr, "\n==== number text fault: %s\n", what.c_str());
    std::abort();
}

bool sameBits(Extended a, Extended b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

zorvik::ParsedNumber parse(std::string_view text)
{
    const ThreadLocale locale(g_commaLocale);
    return zorvik::ParseNumber(text);
}

std::string format(Extended value, char separator)
{
    const ThreadLocale locale(g_commaLocale);
    return zorvik::FormatNumber(value, separator);
}

bool isNumber(const std::string& text)
{
    const ThreadLocale locale(g_cLocale);
    return regexec(&g_numberGrammar, text.c_str(), 0, nullptr, 0) == 0;
}

int expectedErrorPosition(std::string_view text)
{
    const std::size_t nul = text.find('\0');
    if (nul == std::string_view::npos && isNumber(std::string(text)))
        return 0;
    // A prefix can still grow into a number exactly when one more digit makes it
    // one, and every prefix of such a prefix can too: search for the longest.
    const auto viable = [&](std::size_t n) { return isNumber(std::string(text.substr(0, n)) + "0"); };
    std::size_t low = 0;
    std::size_t high = nul == std::string_view::npos ? text.size() : nul;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (viable(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return static_cast<int>(low == text.size() ? text.size() + 1 : low + 1);
}

// The parts of a text that the grammar accepted.
struct NumberParts {
    bool negative = false;
    int digits = 0;
    int significantDigits = 0;
    Extended digitValue = 0; // exact when there are at most 19 significant digits
    int exponentDigits = 0;
    std::int64_t scale = 0; // the exponent less the number of fraction digits
};

NumberParts partsOf(std::string_view text)
{
    NumberParts parts;
    std::size_t i = text.find_first_not_of(' ');
    if (text[i] == '-' || text[i] == '+')
        parts.negative = text[i++] == '-';
    bool inFraction = false;
    std::uint64_t significand = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        ++parts.digits;
        if (parts.significantDigits > 0 || text[i] != '0')
            ++parts.significantDigits;
        if (parts.significantDigits <= 19)
            significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (inFraction)
            --parts.scale;
    }
    parts.digitValue = static_cast<Extended>(significand);
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (text[i] == '-' || text[i] == '+')
            negativeExponent = text[i++] == '-';
        std::int64_t exponent = 0;
        for (; i < text.size(); ++i, ++parts.exponentDigits)
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000'000);
        parts.scale += negativeExponent ? -exponent : exponent;
    }
    return parts;
}

Extended referenceValue(const std::string& text)
{
    const ThreadLocale locale(g_cLocale);
    return std::strtold(text.c_str(), nullptr);
}

void checkReading(std::string_view text)
{
    bool overflowed = false;
    zorvik::ParsedNumber parsed;
    try {
        parsed = parse(text);
    } catch (const zorvik::FloatOverflowError&) {
        overflowed = true;
    }

    const int expectedPosition = expectedErrorPosition(text);
    if (overflowed) {
        if (expectedPosition != 0)
            fault("overflow raised for a text that is no number: " + printable(text));
    } else if (parsed.errorPosition != expectedPosition) {
        fault("text " + printable(text) + ": error position " + std::to_string(parsed.errorPosition) +
              ", the grammar gives " + std::to_string(expectedPosition));
    }
    if (expectedPosition != 0)
        return;

    const NumberParts parts = partsOf(text);
    // How very long digit runs and exponents are accumulated is left open.
    if (parts.digits > 100 || parts.exponentDigits >= 10)
        return;
    constexpr std::int64_t kScaleLimit = 5120;
    const Extended infinity = parts.negative ? -HUGE_VALL : HUGE_VALL;
    const Extended zero = parts.negative ? -0.0L : 0.0L;
    if (parts.scale >= kScaleLimit) {
        if (overflowed || !sameBits(parsed.value, infinity))
            fault("text " + printable(text) + " has a scale of 10^5120 or more and must read as infinity");
        return;
    }
    if (parts.scale <= -kScaleLimit || parts.digits == 0) {
        if (overflowed || !sameBits(parsed.value, zero))
            fault("text " + printable(text) + " must read as a zero of its sign, read " + bits(parsed.value));
        return;
    }

    const Extended reference = referenceValue(std::string(text));
    if (parts.significantDigits <= 19 && parts.scale >= -4932 && parts.scale <= 4932) {
        // The digits are exact, the power of ten is the correctly rounded one, and
        // the one multiplication or division rounds once more. Within 10^27 the
        // power is exact, so this is the correctly rounded value of the text.
        const Extended power = referenceValue("1e" + std::to_string(std::abs(parts.scale)));
        const Extended magnitude = parts.scale >= 0 ? parts.digitValue * power : parts.digitValue / power;
        const Extended expected = parts.negative ? -magnitude : magnitude;
        if (std::isinf(expected) != overflowed)
            fault("text " + printable(text) + (overflowed ? " raised" : " did not raise") + " overflow, its value is " +
                  bits(reference));
        if (!overflowed && !sameBits(parsed.value, expected))
            fault("text " + printable(text) + " read as " + bits(parsed.value) + ", expected " + bits(expected) +
                  ", correctly rounded " + bits(reference));
        if (parts.scale >= -27 && parts.scale <= 27 && !sameBits(expected, reference))
            fault("text " + printable(text) + ": an exact power of ten must give the correctly rounded " +
                  bits(reference) + ", not " + bits(expected));
        return;
    }
    if (overflowed) {
        if (!(std::fabs(reference) >= LDBL_MAX * (1 - 0x1p-50L)))
            fault("text " + printable(text) + " raised overflow, its value is " + bits(reference));
        return;
    }
    const Extended allowed = std::ldexp(std::fabs(reference), -50) + 2 * LDBL_TRUE_MIN;
    if (!std::isfinite(parsed.value) || !(std::fabs(parsed.value - reference) <= allowed))
        fault("text " + printable(text) + " read as " + bits(parsed.value) + ", its value is " + bits(reference));
}

// The 15 significant digits of |value| as a text strtold reads: 18 correctly
// rounded digits, then the 16th decides (5 to 9 round up), the rest is cut.
std::string fifteenDigitReference(Extended value)
{
    char text[64];
    {
        const ThreadLocale locale(g_cLocale);
        std::snprintf(text, sizeof text, "%.17Le", std::fabs(value));
    }
    std::string digits = std::string(1, text[0]) + std::string(text + 2, 17);
    int exponent = std::atoi(text + 20);
    const bool up = digits[15] >= '5';
    digits.resize(15);
    if (up) {
        int i = 14;
        for (; i >= 0 && digits[i] == '9'; --i)
            digits[i] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    return digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exponent);
}

int significantDigitCount(std::string_view mantissa)
{
    int count = 0;
    for (const char c : mantissa) {
        if (c >= '1' && c <= '9')
            ++count;
        else if (c == '0' && count > 0)
            ++count;
    }
    return count;
}

void checkFormatting(Extended value, bool isDouble)
{
    const std::string text = format(value, '.');
    const std::string commaText = format(value, ',');
    const std::string context = "value " + bits(value) + " formatted as " + printable(text);

    std::string pointed = commaText;
    const std::size_t comma = pointed.find(',');
    if (comma != std::string::npos)
        pointed[comma] = '.';
    if (pointed != text || text.find(',') != std::string::npos)
        fault(context + ", with a comma as " + printable(commaText));
    if (comma != std::string::npos && parse(commaText).errorPosition != static_cast<int>(comma) + 1)
        fault(context + ": the comma text " + printable(commaText) + " must fail at its comma");

    const std::string_view mantissa = std::string_view(text).substr(0, text.find('E'));
    if (significantDigitCount(mantissa) > 15 || mantissa.back() == '.' ||
        (mantissa.find('.') != std::string_view::npos && mantissa.back() == '0'))
        fault(context + ": more than 15 digits, or a separator or zero at the end");

    if (std::fabs(value) < LDBL_MIN) {
        if (text != "0")
            fault(context + ": values below the normal range are written as 0");
        return;
    }

    const Extended rounded = std::copysign(referenceValue(fifteenDigitReference(value)), value);
    if (std::fabs(rounded) < LDBL_MIN)
        return; // reads back as a subnormal, which the form writes as 0
    if (format(rounded, '.') != text)
        fault(context + ", its 15 digits " + fifteenDigitReference(value) + " as " + printable(format(rounded, '.')));

    const zorvik::ParsedNumber back = parse(text);
    if (!back.ok() || format(back.value, '.') != text)
        fault(context + ", read back as " + bits(back.value) + " (error position " +
              std::to_string(back.errorPosition) + "), which formats as " + printable(format(back.value, '.')));

    if (isDouble && std::fabs(value) >= DBL_MIN) {
        if (std::fabs(back.value) > DBL_MAX) {
            // The largest doubles round up to a text beyond the double range.
            try {
                zorvik::toDouble(back.value);
            } catch (const zorvik::FloatOverflowError&) {
                return;
            }
            fault(context + ": storing its value as a double must overflow");
        }
        const double stored = zorvik::toDouble(back.value);
        if (format(stored, '.') != text)
            fault(context + ", read back and stored as the double " + bits(stored) + ", which formats as " +
                  printable(format(stored, '.')));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    g_commaLocale = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", nullptr);
    if (g_commaLocale == nullptr) {
        std::fprintf(stderr, "fuzz_number_text: no ru_RU.UTF-8 locale, running under \"C\" only\n");
        g_commaLocale = g_cLocale;
    }
    const ThreadLocale locale(g_cLocale);
    const char* grammar = "^ *[-+]?((([0-9]+([.][0-9]*)?)|[.][0-9]*)([eE][-+]?[0-9]+)?|[eE][-+]?[0-9]+)$";
    if (regcomp(&g_numberGrammar, grammar, REG_EXTENDED | REG_NOSUB) != 0)
        fault("the grammar does not compile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReading(text);
    try {
        const zorvik::ParsedNumber parsed = parse(text);
        if (parsed.ok() && std::isfinite(parsed.value))
            checkFormatting(parsed.value, false);
    } catch (const zorvik::FloatOverflowError&) {
    }

    if (size >= sizeof(double)) {
        double asDouble;
        std::memcpy(&asDouble, data, sizeof asDouble);
        if (std::isfinite(asDouble))
            checkFormatting(asDouble, true);
    }
    if (size >= 10) {
        // Only the encodings the unit itself produces: the explicit integer bit
        // set exactly for normal values.
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        std::memcpy(&significand, data, sizeof significand);
        std::memcpy(&signAndExponent, data + 8, sizeof signAndExponent);
        const unsigned exponent = signAndExponent & 0x7fffu;
        if (exponent != 0x7fffu) {
            constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
            significand = exponent == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
            unsigned char bytes[sizeof(Extended)] = {};
            std::memcpy(bytes, &significand, sizeof significand);
            std::memcpy(bytes + 8, &signAndExponent, sizeof signAndExponent);
            Extended asExtended;
            std::memcpy(&asExtended, bytes, sizeof asExtended);
            checkFormatting(asExtended, false);
        }
    }
    return 0;
}
