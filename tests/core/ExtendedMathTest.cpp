// The checked extended operations, on whichever implementation this build
// computes with: exact bits of results the format decides, the error each
// condition raises, and the riser that came out different on another processor.

#include "ExtendedMath.h"
#include "Calculation.h"
#include "NumberText.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

namespace zorvik {

// Readable failures for the bit comparisons.
void PrintTo(const ExtendedBits& b, std::ostream* out)
{
    // The text needs 24 characters plus the terminator: the sign, "0x", four exponent digits, the
    // colon and sixteen significand digits.
    char text[40];
    // The sign is printed apart from the number, so minus zero shows as -0x0000:0000000000000000
    // and a failure between the two zeros can be read.
    std::snprintf(text, sizeof text, "%c0x%04X:%016llX", b.negative ? '-' : '+', b.exponent,
                  static_cast<unsigned long long>(b.significand));
    *out << text;
}

namespace {

// The integer bit, which this format stores instead of implying it: 1.0 is exponent 0x3FFF with
// this bit alone.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// Builds a value from its raw fields; a normal number is worth significand * 2^(exponent - 0x3FFF
// - 63). With kTop alone that is 2^(exponent - 0x3FFF), so 0x3FBF gives 2^-64. Encodings that are
// not ordinary numbers are built here too: the error cases make a signaling NaN and an unnormal
// this way.
Extended bits(bool negative, std::uint16_t exponent, std::uint64_t significand)
{
    return fromBits({negative, exponent, significand});
}

// The largest finite value, since exponent 0x7FFF is kept for infinities and NaNs.
const Extended kMax = bits(false, 0x7FFE, ~std::uint64_t{0});
// Exponent 0 scales like exponent 1, so the lowest bit is worth 2^-16445.
const Extended kSmallestSubnormal = bits(false, 0, 1);
// Infinity is the integer bit alone; a further bit set below it makes a NaN.
const Extended kInfinity = bits(false, 0x7FFF, kTop);

struct ExactCase {
    const char* name;
    // A function rather than a value, so that the operation runs inside the test body and an error
    // it raises is reported against its own case.
    std::function<Extended()> compute;
    ExtendedBits expected;
};

class ExtendedExactTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExtendedExactTest, GivesTheFormatsBits)
{
    // Bits are compared, not values: plus and minus zero are equal as numbers, and several cases
    // turn on the sign of a zero.
    EXPECT_EQ(bitsOf(GetParam().compute()), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Operations, ExtendedExactTest, ::testing::Values(
    // 1/3 = 0.0101...: the bits after the 64th are 1010..., above the half, so up.
    ExactCase{"OneThirdRoundsUp",        [] { return div(1, 3); },            {false, 0x3FFD, 0xAAAAAAAAAAAAAAABull}},
    ExactCase{"TwoThirdsRoundsUp",       [] { return div(2, 3); },            {false, 0x3FFE, 0xAAAAAAAAAAAAAAABull}},
    ExactCase{"SquareRootOfTwo",         [] { return sqrtExt(2); },           {false, 0x3FFF, 0xB504F333F9DE6484ull}},
    ExactCase{"SquareRootOfMinusZero",   [] { return sqrtExt(-Extended(0)); }, {true, 0, 0}},
    // 1 + 2^-64 is half-way between 1 and its successor: ties to even keep 1.
    ExactCase{"TieToEvenDown",           [] { return add(1, bits(false, 0x3FBF, kTop)); }, {false, 0x3FFF, kTop}},
    ExactCase{"TieToEvenUp",             [] { return add(bits(false, 0x3FFF, kTop | 1), bits(false, 0x3FBF, kTop)); },
                                                                               {false, 0x3FFF, kTop | 2}},
    ExactCase{"ExactCancellationIsPlusZero", [] { return sub(0.1, 0.1); },    {false, 0, 0}},
    ExactCase{"MinusZeroPlusMinusZero",  [] { return add(-Extended(0), -Extended(0)); }, {true, 0, 0}},
    // Below the normal range the precision shrinks: half the smallest subnormal
    // ties to zero, one and a half to two.
    ExactCase{"HalfSmallestSubnormal",   [] { return div(kSmallestSubnormal, 2); }, {false, 0, 0}},
    ExactCase{"OneAndAHalfSubnormals",   [] { return div(mul(kSmallestSubnormal, 3), 2); }, {false, 0, 2}},
    ExactCase{"SubnormalRoundsToNormal", [] { return mul(bits(false, 0, ~kTop), bits(false, 0x3FFF, kTop | 1)); },
                                                                               {false, 1, kTop}},
    ExactCase{"TruncKeepsTheSign",       [] { return truncExt(-0.5); },       {true, 0, 0}},
    ExactCase{"TruncLargeFraction",      [] { return truncExt(div(7, 2)); },  {false, 0x4000, 0xC000000000000000ull}},
    ExactCase{"RoundHalfToEvenDown",     [] { return roundExt(2.5); },        {false, 0x4000, kTop}},
    ExactCase{"RoundHalfToEvenUp",       [] { return roundExt(3.5); },        {false, 0x4001, kTop}},
    ExactCase{"RoundMinusHalf",          [] { return roundExt(-0.5); },       {true, 0, 0}},
    ExactCase{"FromLargestInteger",      [] { return Extended(~std::uint64_t{0}); }, {false, 0x403E, ~std::uint64_t{0}}},
    ExactCase{"FromSmallestInteger",     [] { return Extended(std::numeric_limits<std::int64_t>::min()); }, {true, 0x403E, kTop}},
    ExactCase{"FromSubnormalDouble",     [] { return Extended(std::numeric_limits<double>::denorm_min()); },
                                                                               {false, 0x3BCD, kTop}},
    ExactCase{"PowerOfTenBeyondExact",   [] { return PowerOfTen(28); },       {false, 0x405C, 0x813F3978F8940984ull}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct DoubleCase {
    const char* name;
    std::function<Extended()> value;
    double expected;
};

class ToDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

// The tie cases sit exactly between two doubles. 0x3FCA is 2^-53, so 1 + 2^-53 lies midway between
// 1 and 1 + 2^-52 and goes to the even 1, while 1 + 3 * 2^-53 goes up to 1 + 2^-51.
// BelowHalfSubnormal is just under 2^-1075, half the smallest double, and so becomes zero.
TEST_P(ToDoubleTest, RoundsOnceToNearestEven)
{
    const double d = toDouble(GetParam().value());
    EXPECT_EQ(d, GetParam().expected);
    // The equality above holds for 0.0 against -0.0, so the sign of a zero needs its own check.
    EXPECT_EQ(std::signbit(d), std::signbit(GetParam().expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Conversions, ToDoubleTest, ::testing::Values(
    DoubleCase{"TieDownToEven",     [] { return add(1, bits(false, 0x3FCA, kTop)); },             1.0},
    DoubleCase{"TieUpToEven",       [] { return add(1, mul(3, bits(false, 0x3FCA, kTop))); },     1 + 0x1p-51},
    DoubleCase{"SubnormalDouble",   [] { return mul(bits(false, 0x3BCD, kTop), 3); },             3 * 0x1p-1074},
    DoubleCase{"BelowHalfSubnormal",[] { return bits(false, 0x3BCB, ~std::uint64_t{0}); },        0.0},
    DoubleCase{"MinusZero",         [] { return -Extended(0); },                                   -0.0},
    DoubleCase{"LargestDouble",     [] { return Extended(std::numeric_limits<double>::max()); },  std::numeric_limits<double>::max()}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ErrorCase {
    const char* name;
    // Returns nothing, because only the error matters and the result is dropped.
    std::function<void()> operation;
    const char* text;
};

class ExtendedErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// An operation that returns normally reaches FAIL, which also leaves the test, so the closing
// addition runs only after an error was caught. That addition would throw or give a wrong sum if a
// condition were still pending.
TEST_P(ExtendedErrorTest, RaisesTheConditionsError)
{
    try {
        GetParam().operation();
        FAIL() << "no error raised";
    } catch (const FloatError& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
    // The condition does not linger: the next operation is clean.
    EXPECT_EQ(add(1, 1), 2);
}

// Raised where the operands have no meaningful result, and also for a signaling NaN, an unnormal,
// or an integer conversion that does not fit: 1e19 is above 2^63, about 9.22e18.
constexpr const char* kInvalid = "Invalid floating point operation";
// Needs a finite dividend other than zero, however small; zero by zero counts as invalid instead.
constexpr const char* kDivisionByZero = "Floating point division by zero";
// Overflow is judged after rounding. One unit in the last place of kMax has exponent 0x7FBF, so
// 0x7FBE is half of it: the sum is a tie, goes to even and carries out of the range. In the same
// way 0x43FE with all ones lies below 2^1024 but rounds up to it as a double.
constexpr const char* kOverflow = "Floating point overflow";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Conditions, ExtendedErrorTest, ::testing::Values(
    ErrorCase{"InfinityMinusInfinity", [] { sub(kInfinity, kInfinity); },        kInvalid},
    ErrorCase{"ZeroTimesInfinity",     [] { mul(0, kInfinity); },                kInvalid},
    ErrorCase{"ZeroByZero",            [] { div(0, 0); },                        kInvalid},
    ErrorCase{"InfinityByInfinity",    [] { div(kInfinity, -kInfinity); },       kInvalid},
    ErrorCase{"RootOfNegative",        [] { sqrtExt(-1e-300); },                 kInvalid},
    ErrorCase{"RootOfMinusInfinity",   [] { sqrtExt(-kInfinity); },              kInvalid},
    ErrorCase{"SignalingNaN",          [] { add(1, bits(false, 0x7FFF, kTop | 1)); }, kInvalid},
    ErrorCase{"UnnormalOperand",       [] { mul(1, bits(false, 0x3FFF, 1)); },   kInvalid},
    ErrorCase{"IntegerOutOfRange",     [] { toInt64(1e19); },                    kInvalid},
    ErrorCase{"IntegerOfNaN",          [] { toInt64(std::numeric_limits<Extended>::quiet_NaN()); }, kInvalid},
    ErrorCase{"OneByZero",             [] { div(1, 0); },                        kDivisionByZero},
    ErrorCase{"SubnormalByMinusZero",  [] { div(kSmallestSubnormal, -Extended(0)); }, kDivisionByZero},
    ErrorCase{"SumBeyondMaximum",      [] { add(kMax, kMax); },                  kOverflow},
    ErrorCase{"HalfUlpAboveMaximum",   [] { add(kMax, bits(false, 0x7FBE, kTop)); }, kOverflow},
    ErrorCase{"ProductBeyondMaximum",  [] { mul(kMax, 1.0000001); },             kOverflow},
    ErrorCase{"QuotientBeyondMaximum", [] { div(kMax, 0.5); },                   kOverflow},
    ErrorCase{"DoubleOverflow",        [] { toDouble(mul(1e300, 1e10)); },       kOverflow},
    ErrorCase{"DoubleRoundsToOverflow",[] { toDouble(bits(false, 0x43FE, ~std::uint64_t{0})); }, kOverflow}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ExtendedMath, NoConditionWhereTheX87RaisesNone)
{
    // An infinite dividend gives an exact infinity, so this is no division by zero.
    EXPECT_EQ(div(kInfinity, 0), kInfinity);
    // A quiet NaN passes through where a signaling one raises an error. It never equals itself,
    // hence isNaN.
    EXPECT_TRUE(isNaN(add(1, std::numeric_limits<Extended>::quiet_NaN())));
    // This is 2^-1076, a quarter of the smallest double.
    EXPECT_EQ(toDouble(bits(false, 0x3BCB, kTop)), 0.0);   // underflow passes silently
    // A quarter of the last place of kMax, so the sum rounds back to kMax.
    EXPECT_EQ(add(kMax, bits(false, 0x7FBD, kTop)), kMax); // below the half-ulp
    // Compared as a value, so a zero of either sign passes.
    EXPECT_EQ(mul(-kMax, 0), 0);
    EXPECT_EQ(sqrtExt(kInfinity), kInfinity);
}

// 8.34 and 0.34 are not exact in binary; their difference, halved and scaled, ends
// a hair above or below 4 depending on the precision it is computed in.
ProjectData computedStressRiser()
{
    ProjectData d = test::riser({.H = 8.34, .N = 2, .h = 0.34, .alpha = 0.08, .D = 70, .mount = 34.6, .fluid = 47.1});
    // Fills in the result fields of d itself, so it must run before they are read.
    ComputeResults(d);
    return d;
}

TEST(ExtendedMath, RiserGivesTheSameArmOnEveryProcessor)
{
    const ProjectData d = computedStressRiser();
    // Both comparisons are exact, with no tolerance, so a result a hair off 4 fails.
    EXPECT_EQ(d.HalfSpanElongation, 4);
    EXPECT_EQ(d.HalfSpanArm, 250);
}

#ifndef ZORVIK_SOFT_EXTENDED

// Puts back the caller's x87 control word when the test ends.
class ControlWordGuard {
public:
    // Reads the word at construction, so the guard has to stand before the code that changes it.
    ControlWordGuard() : m_saved(hard::controlWord()) {}
    // Runs on every way out of the scope, including an exception, so later tests do not inherit
    // the changed word.
    ~ControlWordGuard() { hard::setControlWord(m_saved); }
    // A copy would write the saved word a second time, at the end of its own life.
    ControlWordGuard(const ControlWordGuard&) = delete;
    ControlWordGuard& operator=(const ControlWordGuard&) = delete;

private:
    std::uint16_t m_saved;
};

// 53-bit significands (precision field 10) and rounding toward zero (rounding
// field 11): what another runtime or a library could leave behind.
void useDoublePrecisionTowardZero()
{
    // Mask 0x0F00 covers the precision field (bits 8 and 9) and the rounding field (bits 10 and
    // 11); 0x0E00 sets them to 10 and 11. The other bits, the exception masks among them, stay as
    // they were.
    hard::setControlWord(static_cast<std::uint16_t>((hard::controlWord() & ~0x0F00) | 0x0E00));
}

// Joins the listed results into one string, so that a single comparison covers them all. The space
// keeps neighbouring numbers apart.
template <typename Results>
std::string resultsText(const ProjectData& d, const Results& results)
{
    std::string out;
    for (const ResultField& r : results)
        out += FormatNumber(d.*r.member, '.') + " ";
    return out;
}

std::string riserResults()
{
    // Computed afresh on each call, so the second run of the test really works under the changed
    // control word.
    const ProjectData d = computedStressRiser();
    return resultsText(d, kRiserResults);
}

std::string sectionResults()
{
    ProjectData d = test::sectionExample();
    ComputeResults(d);
    return resultsText(d, kSectionResults);
}

// Gives the parsed value as raw bits, so a difference in the last place shows.
std::string parsedBits(const char* text)
{
    std::ostringstream out;
    PrintTo(bitsOf(ParseNumber(text).value), &out);
    return out.str();
}

struct EntryPointCase {
    const char* name;
    // Text is the common form for bits, result lists and single numbers, which lets one test body
    // serve them all.
    std::function<std::string()> run;
};

class ControlWordTest : public ::testing::TestWithParam<EntryPointCase> {};

TEST_P(ControlWordTest, ResultsDoNotDependOnTheControlWordLeftBehind)
{
    // Comes first, so the word is put back however the test ends.
    const ControlWordGuard guard;
    // The reference has to be taken before the control word is changed.
    const std::string expected = GetParam().run();
    useDoublePrecisionTowardZero();
    // The control word is in force: a third in 53 bits, cut toward zero.
    unsigned conditions = 0;
    // Keeping 53 of the 64 bits clears the low 11, which turns the tail AAAB of the full result
    // into A800.
    EXPECT_EQ(bitsOf(hard::div(1, 3, conditions)), (ExtendedBits{false, 0x3FFD, 0xAAAAAAAAAAAAA800ull}));
    EXPECT_EQ(GetParam().run(), expected);
    // The entry point must have set 64-bit precision (11) and rounding to nearest (00) itself,
    // which reads as 0x0300.
    EXPECT_EQ(hard::controlWord() & 0x0F00, 0x0300);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EntryPoints, ControlWordTest, ::testing::Values(
    EntryPointCase{"ParseNumberTenth",   [] { return parsedBits("0.1"); }},
    EntryPointCase{"ParseNumberDigits",  [] { return parsedBits("12.345678901234567890123"); }},
    EntryPointCase{"ParseNumberHuge",    [] { return parsedBits("7e300"); }},
    EntryPointCase{"ParseNumberTiny",    [] { return parsedBits("3e-4940"); }},
    EntryPointCase{"ComputeRiser",       riserResults},
    EntryPointCase{"ComputeSection",     sectionResults},
    EntryPointCase{"RoundToHundredths",  [] { return FormatNumber(RoundToHundredths(0.645), '.'); }}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

#endif

} // namespace
} // namespace zorvik
