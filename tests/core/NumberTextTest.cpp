/*
 * Pins down how numbers are read from text and written back in extended precision, whatever the C
 * locale. Reading and writing each have a table of named cases, followed by tests of rounding,
 * range and locale. The C library gives a second opinion: strtold supplies the powers of ten, and
 * printf's 18 digits supply the expected output for random values. For that comparison both texts
 * are reduced to one pair of digits and decimal exponent, so notation and sign play no part. The
 * last test joins the two directions by parsing what was formatted.
 */
#include "NumberText.h"
#include "LocaleGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace zorvik {
namespace {

using test::LocaleGuard;

constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// ---------------------------------------------------------------- ParseNumber

struct ParseCase {
    // Becomes the suffix of the generated test's name, so it must be unique within the table and
    // hold nothing but letters and digits.
    const char* name;
    std::string text;
    Extended value;
    // Counts characters from 1; 0 means the text was read. Input that ends too early is reported
    // one past its end: "1e" gives 3 and the empty text gives 1.
    int errorPosition;
    // Needed because -0.0 == 0 holds and -0.0 < 0 does not, so the value alone cannot say that the
    // sign bit is expected.
    bool negativeZero = false;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsValueOrReportsPosition)
{
    const ParseCase& c = GetParam();
    const ParsedNumber parsed = ParseNumber(c.text);
    EXPECT_EQ(parsed.errorPosition, c.errorPosition);
    // The value beside a nonzero error position is a filler in the table and is not compared.
    if (c.errorPosition == 0) {
        EXPECT_EQ(parsed.value, c.value);
        EXPECT_EQ(signBit(parsed.value), c.negativeZero || c.value < 0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Grammar, ParseNumberTest, ::testing::Values(
    ParseCase{"Integer",              "12",       12,     0},
    ParseCase{"LeadingBlank",         " 12",      12,     0},
    ParseCase{"LeadingBlanks",        "   7",     7,      0},
    ParseCase{"TrailingBlank",        "12 ",      0,      3},
    ParseCase{"LeadingTab",           "\t12",     0,      1},
    ParseCase{"PlusSign",             "+1.5",     1.5L,   0},
    ParseCase{"MinusSign",            "-0.25",    -0.25L, 0},
    ParseCase{"PointAtEnd",           "5.",       5,      0},
    ParseCase{"PointAtStart",         ".5",       0.5L,   0},
    ParseCase{"Exponent",             "1e3",      1000,   0},
    ParseCase{"NegativeExponent",     "1E-2",     0.01L,  0},
    ParseCase{"SignedExponent",       "1.5e+2",   150,    0},
    ParseCase{"PointThenExponent",    "1.E2",     100,    0},
    ParseCase{"LonePoint",            ".",        0,      0},
    ParseCase{"MinusPoint",           "-.",       0,      0, true},
    ParseCase{"MinusZero",            "-0",       0,      0, true},
    ParseCase{"ExponentOnly",         "e5",       0,      0},
    ParseCase{"Empty",                "",         0,      1},
    ParseCase{"LoneMinus",            "-",        0,      2},
    ParseCase{"BlanksOnly",           "   ",      0,      4},
    ParseCase{"BlankAndSign",         " +",       0,      3},
    ParseCase{"ExponentWithoutDigits","1e",       0,      3},
    ParseCase{"ExponentSignOnly",     "1e+",      0,      4},
    ParseCase{"ExponentLetter",       "1ex",      0,      3},
    ParseCase{"SecondPoint",          "1.2.3",    0,      4},
    ParseCase{"Comma",                "1,5",      0,      2},
    ParseCase{"Dollar",               "$10",      0,      1},
    ParseCase{"Hex",                  "0x10",     0,      2},
    ParseCase{"SecondSign",           "+-1",      0,      2},
    ParseCase{"PointInExponent",      "1e1.5",    0,      4},
    ParseCase{"SignInExponentTwice",  "1e+-5",    0,      4},
    ParseCase{"HugeExponent",         "1e5200",   kInf,   0},
    ParseCase{"ZeroHugeExponent",     "0e5200",   kInf,   0},
    ParseCase{"NegativeHuge",         "-1e5200",  -kInf,  0},
    ParseCase{"TinyExponent",         "1e-5200",  0,      0},
    ParseCase{"ExponentLimit",        "1e5120",   kInf,   0},
    ParseCase{"NegativeTiny",         "-1e-5200", 0,      0, true},
    ParseCase{"ManyExponentDigits",   "1e-99999999999999999999", 0, 0}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ParseNumber, ScalesOnceByTheRoundedPower)
{
    // 0.15 is 15 / 10^2 rounded once to extended; 12.345 is 12345 / 10^3.
    EXPECT_EQ(ParseNumber("0.15").value, 15.0L / 100.0L);
    // The digits form one whole number and the point just counts as a power: three decimals mean
    // one division by 10^3, hence one rounding.
    EXPECT_EQ(ParseNumber("12.345").value, 12345.0L / 1000.0L);
    // The decimals and the written exponent merge before scaling: 15 with one decimal and E3 is 15
    // * 10^2 = 1500.
    EXPECT_EQ(ParseNumber("1.5E3").value, 1500);
    // Past 10^27 the power is the rounded exact power, not a product of rounded factors.
    EXPECT_EQ(ParseNumber("7e300").value, 7 * PowerOfTen(300));
    // A negative power divides by the positive one. Multiplying by 10^-4000 would bring in a
    // second rounded factor and could differ in the last bit.
    EXPECT_EQ(ParseNumber("3e-4000").value, 3 / PowerOfTen(4000));
}

// Covers the whole range of nonnegative powers: 10^4932 is the last one below the largest extended
// value, about 1.19 * 10^4932.
TEST(ParseNumber, PowersOfTenAreCorrectlyRounded)
{
    // glibc's strtold rounds correctly; no decimal point is involved, so the
    // locale does not matter here.
    for (int n = 0; n <= 4932; ++n) {
        const std::string text = "1e" + std::to_string(n);
        ASSERT_EQ(PowerOfTen(n), std::strtold(text.c_str(), nullptr)) << "10^" << n;
    }
    // Exact up to 10^27: every digit of the power survives.
    Extended exact = 1;
    // 10^27 is 5^27 * 2^27, and 5^27 still fits a 64-bit significand while 5^28 does not. The last
    // step does compute a rounded 10^28, but the loop ends before comparing it.
    for (int n = 0; n <= 27; ++n, exact *= 10)
        EXPECT_EQ(PowerOfTen(n), exact) << "10^" << n;
}

// These exponents lie below 5120, where an oversized result throws. From 5120 on, the table above
// expects an infinity with no error, even for the digits of "0e5200".
TEST(ParseNumber, BeyondExtendedRangeOverflows)
{
    EXPECT_THROW(ParseNumber("1e4933"), FloatOverflowError);
    // Here the power itself still fits; it is the product with 2 that passes the largest extended
    // value.
    EXPECT_THROW(ParseNumber("2e4932"), FloatOverflowError);
    // A value the extended format holds but a double does not: the caller's
    // conversion overflows.
    const ParsedNumber big = ParseNumber("1e400");
    // Parsing must succeed first, so that the exception below can come from the conversion alone.
    ASSERT_TRUE(big.ok());
    EXPECT_THROW(toDouble(big.value), FloatOverflowError);
    EXPECT_THROW(toDouble(ParseNumber("-1e400").value), FloatOverflowError);
    // Zero digits never overflow, however large the exponent below the limit.
    EXPECT_EQ(ParseNumber("0e5000").value, 0);
}

TEST(ParseNumber, TinyValuesBecomeSubnormalOrZeroWithoutError)
{
    // 10^-4940 lies between the smallest subnormal, near 10^-4951, and the smallest normal value,
    // near 10^-4932, so it has to come out positive yet below min().
    const ParsedNumber tiny = ParseNumber("1e-4940");
    ASSERT_TRUE(tiny.ok());
    EXPECT_GT(tiny.value, 0);
    EXPECT_LT(tiny.value, std::numeric_limits<Extended>::min());
    // Extended holds 10^-400 as a normal value; the narrowing turns it into zero and, unlike
    // overflow, does not throw.
    EXPECT_EQ(toDouble(ParseNumber("1e-400").value), 0.0);
}

TEST(ParseNumber, IgnoresTheCommaLocale)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's C library reads and writes the point whatever the locale";
#endif
    // Must stay in scope until the last check, as the strtod probe and both parses have to run
    // under the comma locale.
    const LocaleGuard ru(test::kCommaLocale);
    ASSERT_TRUE(ru.ok()) << "the locale is needed (tools/install-deps makes it)";
    // The C library now reads commas...
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5);
    // ...and ParseNumber still takes only the point.
    EXPECT_EQ(ParseNumber("1.5").value, 1.5L);
    EXPECT_EQ(ParseNumber("1,5").errorPosition, 2);
}

// ---------------------------------------------------------------- FormatNumber

struct FormatCase {
    const char* name;
    // Cases cast to double hold the nearest double, widened. For 0.15 that is
    // 0.14999999999999999445, which must still show as 0.15 once cut to 15 digits.
    Extended value;
    const char* text;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

// The table fixes where the notation changes: plain digits from 0.0001 up to, but not including,
// 10^15, and E form outside that, with no plus sign or padding in the exponent. Rounding comes
// before the choice: 999999999999999.9 becomes 10^15 and is written "1E15". Negative zero loses
// its sign, and the smallest subnormal is written as "0".
TEST_P(FormatNumberTest, WritesGeneralForm)
{
    EXPECT_EQ(FormatNumber(GetParam().value, '.'), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, FormatNumberTest, ::testing::Values(
    FormatCase{"Zero",                0.0L,                           "0"},
    FormatCase{"NegativeZero",        -0.0L,                          "0"},
    FormatCase{"Whole",               1500,                           "1500"},
    FormatCase{"NearestDouble015",    static_cast<double>(0.15),      "0.15"},
    FormatCase{"ExtendedProduct",     static_cast<Extended>(0.15) * 1000, "150"},
    FormatCase{"Negative",            -3.5L,                          "-3.5"},
    FormatCase{"OneThird",            1.0L / 3,                       "0.333333333333333"},
    FormatCase{"TwoThirds",           2.0L / 3,                       "0.666666666666667"},
    FormatCase{"SmallestFixed",       0.0001L,                        "0.0001"},
    FormatCase{"FirstExponent",       0.00001L,                       "1E-5"},
    FormatCase{"SmallWithDigits",     0.000012345L,                   "1.2345E-5"},
    FormatCase{"FifteenDigits",       123456789012345.0L,             "123456789012345"},
    FormatCase{"TenToFifteen",        1e15L,                          "1E15"},
    FormatCase{"SixteenDigits",       1234567890123456.0L,            "1.23456789012346E15"},
    FormatCase{"RoundsToTenToFifteen",999999999999999.9L,             "1E15"},
    FormatCase{"TenToMinus100",       1e-100L,                        "1E-100"},
    FormatCase{"NegativeSmall",       -0.00009L,                      "-9E-5"},
    FormatCase{"SixteenthDigitRoundsUp", static_cast<double>(0.00009999999999999995), "0.0001"},
    FormatCase{"SixteenthDigitCut",   static_cast<double>(0.0000999999999999999), "9.99999999999999E-5"},
    FormatCase{"NotANumber",          std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    FormatCase{"Infinity",            kInf,                           "INF"},
    FormatCase{"NegativeInfinity",    -kInf,                          "-INF"},
    FormatCase{"Subnormal",           std::numeric_limits<Extended>::denorm_min(), "0"},
    FormatCase{"LargestExtended",     std::numeric_limits<Extended>::max(), "1.18973149535723E4932"},
    FormatCase{"SmallestNormal",      std::numeric_limits<Extended>::min(), "3.36210314311209E-4932"},
    FormatCase{"LargestDouble",       std::numeric_limits<double>::max(), "1.79769313486232E308"},
    FormatCase{"NineCarry",           99.99999999999999L,             "100"},
    FormatCase{"TrailingZerosDropped",2.50L,                          "2.5"},
    FormatCase{"SixDigitFraction",    static_cast<double>(6.67),      "6.67"},
    FormatCase{"PieceCount",          9999999,                        "9999999"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FormatNumber, UsesTheSeparatorItIsGiven)
{
    // The separator replaces the point in plain and in E form alike, and a whole number shows
    // none.
    EXPECT_EQ(FormatNumber(static_cast<double>(2.8), ','), "2,8");
    EXPECT_EQ(FormatNumber(0.000012345L, ','), "1,2345E-5");
    EXPECT_EQ(FormatNumber(1500, ','), "1500");
}

TEST(FormatNumber, IgnoresTheCommaLocale)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's C library reads and writes the point whatever the locale";
#endif
    const LocaleGuard ru(test::kCommaLocale);
    ASSERT_TRUE(ru.ok()) << "the locale is needed (tools/install-deps makes it)";
    char buffer[32];
    // Proves that the comma locale has taken hold; without this the final check could pass under a
    // locale that uses the point.
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.8);
    ASSERT_STREQ(buffer, "2,8"); // the C library now writes commas
    EXPECT_EQ(FormatNumber(static_cast<double>(2.8), '.'), "2.8");
}

// The digits and the decimal exponent E (|v| = 0.D * 10^E) that a text shows.
struct Shown {
    // Held without leading or trailing zeros, though at least one digit stays, so equal values in
    // different notations compare equal.
    std::string digits;
    int exponent;
    bool operator==(const Shown&) const = default;
};

// Takes finite output of FormatNumber with '.' as separator. "1.2345E-5" gives digits 12345 with
// the point after 1 digit, so E = 1 - 0 - 5 = -4. "0.0001" gives 00001 with the point after 1
// digit and 4 leading zeros, so digits 1 and E = 1 - 4 = -3.
Shown shownBy(const std::string& text)
{
    std::string digits;
    int pointAt = -1;
    int exponent = 0;
    // The sign is dropped, which matches the absolute value taken in expectedFromPrintf.
    std::size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.')
            pointAt = static_cast<int>(digits.size());
        else
            digits += text[i];
    }
    // Without a written point it stands after the last digit: "1500" gives 4, the digits then
    // shrink to 15, and 0.15 * 10^4 is the value.
    if (pointAt < 0)
        pointAt = static_cast<int>(digits.size());
    if (i < text.size())
        exponent = std::stoi(text.substr(i + 1));
    int lead = 0;
    // Stops one short of the end so that "0" keeps its digit.
    while (lead + 1 < static_cast<int>(digits.size()) && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // Each leading zero removed brings the first kept digit one place closer to the point, which
    // lowers E by one.
    return {digits, pointAt - lead + exponent};
}

// The 15 digits the general form keeps, derived from the C library's exactly
// rounded 18 digits: the 16th digit rounds up from 5.
Shown expectedFromPrintf(Extended v)
{
    char buffer[64];
    // One digit before the point and 17 after it make the 18. The cast gives the type that the L
    // in the format requires.
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(static_cast<long double>(v)));
    std::string d18;
    // Collecting nothing but digits skips the separator, whichever character the locale makes it.
    for (const char* p = buffer; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d18 += *p;
    // printf scales to d.ddd * 10^x, while Shown uses 0.D * 10^E, so E is x + 1: 1500 prints as
    // 1.5e+03 and has E = 4.
    int exponent = std::atoi(std::strchr(buffer, 'e') + 1) + 1;
    std::string d15 = d18.substr(0, 15);
    // Index 15 is the 16th digit. It alone decides; the 17th and 18th are not looked at.
    if (d18[15] >= '5') {
        int i = 14;
        // Carries through trailing nines: ...4996 in the last places becomes ...500.
        while (i >= 0 && d15[i] == '9')
            d15[i--] = '0';
        if (i < 0) {
            // All fifteen digits were nines, so the result is the next power of ten: a 1 followed
            // by 14 zeros, with the exponent one higher.
            d15 = "1" + d15.substr(0, 14);
            ++exponent;
        } else {
            ++d15[i];
        }
    }
    while (d15.size() > 1 && d15.back() == '0')
        d15.pop_back();
    return {d15, exponent};
}

// Bounds, both included, of the binary exponent e; the values drawn lie from 2^e up to 2^(e+1).
// 10^18 is about 2^59.8, so the range 50 to 70 surrounds it.
struct ExponentRange {
    const char* name;
    int lowest;
    int highest;
};

class FormatDigitsTest : public ::testing::TestWithParam<ExponentRange> {};

TEST_P(FormatDigitsTest, MatchExactDecimalExpansion)
{
    // A fixed seed makes a failing value come up again on the next run.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<int> exponents(GetParam().lowest, GetParam().highest);
    for (int i = 0; i < 20000; ++i) {
        // Setting the top bit gives a number from 2^63 up to 2^64, so all 64 bits of the
        // significand are in use.
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        // Subtracting 63 scales the significand to between 1 and 2 before the drawn exponent
        // applies. The lowest range bound, -16380, therefore still gives normal values.
        const Extended v = ldexpExt(static_cast<Extended>(significand), exponents(random) - 63);
        const std::string text = FormatNumber(v, '.');
        ASSERT_EQ(shownBy(text), expectedFromPrintf(v)) << text;
    }
}

// Everyday numbers take a shorter path than the extremes of the range; both are
// checked against the C library's exact digits.
INSTANTIATE_TEST_SUITE_P(Ranges, FormatDigitsTest,
                         ::testing::Values(ExponentRange{"WholeExtendedRange", -16380, 16383},
                                           ExponentRange{"EverydayNumbers", -70, 70},
                                           ExponentRange{"AroundTenToEighteen", 50, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatNumber, RoundsTwiceFirstToEighteenDigitsThenToFifteen)
{
    // 100000000000000499.5 is a tie at the 18th digit: ties to even carry it to
    // ...500, whose 16th digit then rounds the 15 up. One rounding straight to 15
    // digits would give 1E17.
    EXPECT_EQ(FormatNumber(100000000000000499.5L, '.'), "1.00000000000001E17");
    // The tie goes to the even ...498, whose 16th digit is 4 and is cut.
    EXPECT_EQ(FormatNumber(100000000000000498.5L, '.'), "1E17");
    // 0.000099999999999999949... : the 16th digit 9 rounds all fifteen 9s up.
    EXPECT_EQ(FormatNumber(0.00009999999999999995L, '.'), "0.0001");
}

#ifdef _WIN32
// On Windows the separator is the user's regional setting, which a process
// cannot change for itself: CTest runs this test under wine with LANG set to a
// point and to a comma locale, and tells it what to expect.
TEST(LocaleDecimalSeparator, FollowsTheUserLocale)
{
    // CTest's locale runs set this variable; a direct run leaves it unset and skips. Just its
    // first character is compared.
    const char* expected = std::getenv("ZORVIK_EXPECTED_DECIMAL_SEPARATOR");
    if (expected == nullptr)
        GTEST_SKIP() << "run by the locale tests of the Windows build";
    EXPECT_EQ(LocaleDecimalSeparator(), expected[0]);
}
#else
TEST(LocaleDecimalSeparator, FollowsTheLocaleInForce)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly's C library has the point in every locale";
#endif
    {
        // The braces end this guard's life before the next one is made, so the two locales never
        // overlap.
        const LocaleGuard c("C");
        ASSERT_TRUE(c.ok()) << "the locale is needed (tools/install-deps makes it)";
        EXPECT_EQ(LocaleDecimalSeparator(), '.');
    }
    {
        const LocaleGuard ru(test::kCommaLocale);
        ASSERT_TRUE(ru.ok()) << "the locale is needed (tools/install-deps makes it)";
        EXPECT_EQ(LocaleDecimalSeparator(), ',');
    }
}
#endif

// Random bit patterns reach doubles of every magnitude, subnormals included, which drawing from a
// numeric range would hardly do.
TEST(NumberText, FormatThenParseGivesTheSameDouble)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double d;
        const std::uint64_t bits = random();
        std::memcpy(&d, &bits, sizeof d);
        // Infinities and NaN are written as words, not digits, so they have no place in the round
        // trip.
        if (!std::isfinite(d))
            continue;
        const std::string text = FormatNumber(d, '.');
        const ParsedNumber back = ParseNumber(text);
        ASSERT_TRUE(back.ok()) << text;
        // 15 digits do not always identify a double; they do identify its text.
        ASSERT_EQ(FormatNumber(back.value, '.'), text);
    }
}

} // namespace
} // namespace zorvik
