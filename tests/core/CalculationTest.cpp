/*
 * Checks the calculation behind the results: ComputeResults takes a ProjectData, reads its mode
 * flags and inputs, and writes the results back into the same object. Tables of cases drive the
 * parameterized tests, which walk kRiserResults or kSectionResults and compare the stored doubles
 * through member pointers, exactly and without a tolerance. Further tests follow failing inputs,
 * where an exception leaves the results stored so far in place, and the overload that also fills a
 * ResultTrace with the values before they are cut. The last test takes RoundToHundredths by
 * itself.
 */
#include "Calculation.h"
#include "Errors.h"
#include "NumberText.h"
#include "ProjectInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

using test::Inputs;
using test::riser;
using test::section;

using Results = std::map<std::string, double>;

// One row of input and expected output. The map may hold only some results: the test skips those
// it leaves out, so an edge case can name just the value it is about.
struct CalcCase {
    const char* name;
    ProjectData data;
    Results expected;
};

class ComputeResultsTest : public ::testing::TestWithParam<CalcCase> {};

// The riser example gives 0.15 * (90 - 20) * (3 - 0.5) / 2 = 13.125, cut to 13. The arm builds on
// the cut value: 15 * sqrt(25 * 13) = 270.4, cut to 270. Starting from 13.125 would give 271, so
// the elongation has to be cut before the arm is computed.
TEST_P(ComputeResultsTest, GivesEveryResultToTheLastDigit)
{
    ProjectData data = GetParam().data;
    ComputeResults(data);
    // Both tables are copied into vectors to give the two arms of the conditional one type, and
    // the const reference keeps the temporary vector alive for the loop. As in the calculation,
    // anything but riser mode means the section results.
    const auto& fields = data.RiserMode ? std::vector<ResultField>(kRiserResults.begin(), kRiserResults.end())
                                        : std::vector<ResultField>(kSectionResults.begin(), kSectionResults.end());
    for (const ResultField& r : fields) {
        const auto it = GetParam().expected.find(r.name);
        if (it == GetParam().expected.end())
            continue;
        EXPECT_EQ(data.*r.member, it->second) << r.name;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedExamples, ComputeResultsTest, ::testing::Values(
    CalcCase{"Riser",
             riser({.H = 3, .N = 5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"PieceCount", 9}, {"HalfSpanElongation", 13}, {"HalfSpanArm", 270},
              {"FullSpanElongation", 26}, {"FullSpanArm", 382}, {"HalfSpanLength", 1.25}}},
    CalcCase{"Section",
             section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70}),
             {{"SpanLength", 6.67}, {"SpanElongation", 55}, {"SpanHalfArm", 444},
              {"ElongationWithMargin", 205}, {"SpanArm", 629}}},
    // 0.15 is stored a little below 0.15 and the extended products keep that:
    // 14 and 29, where decimal or double arithmetic would give 15 and 30.
    CalcCase{"RiserCoefficientBelowItsDecimal",
             riser({.H = 3, .N = 5, .h = 1, .alpha = 0.15, .D = 25, .mount = 0, .fluid = 100}),
             {{"PieceCount", 9}, {"HalfSpanElongation", 14}, {"HalfSpanArm", 280},
              {"FullSpanElongation", 29}, {"FullSpanArm", 403}, {"HalfSpanLength", 1}}}
), [](const auto& info) { return std::string(info.param.name); });

// The counts need not be whole: 2 * 2.5 - 1 = 4 pieces, and 2 * 1.3 - 1 = 1.6 is cut to 1, while
// 10 / 2.5 gives a span of 4. With 9999999 compensators the span 1 / 9999999 rounds to 0, so the
// elongation and both arms are 0 and ElongationWithMargin is left with its fixed 150.
INSTANTIATE_TEST_SUITE_P(EdgeCases, ComputeResultsTest, ::testing::Values(
    // (1.5 - 0.21) / 2 is stored just above 0.645; the 64-bit quotient by the
    // double 0.01 rounds it up.
    CalcCase{"HalfSpanLengthRoundsUpFrom0645",
             riser({.H = 1.5, .N = 1, .h = 0.21, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"HalfSpanLength", 0.65}}},
    // 0.125 is exact, and the divisor is a little above 0.01: it goes down.
    CalcCase{"HalfSpanLengthRoundsDownFrom0125",
             riser({.H = 2.25, .N = 1, .h = 2, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"HalfSpanLength", 0.12}}},
    CalcCase{"SpanLength105Over2",
             section({.L = 1.05, .n = 2, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"SpanLength", 0.53}}},
    CalcCase{"EqualTemperaturesGiveZeroElongations",
             riser({.H = 3, .N = 2, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 40, .fluid = 40}),
             {{"HalfSpanElongation", 0}, {"HalfSpanArm", 0}, {"FullSpanElongation", 0},
              {"FullSpanArm", 0}, {"HalfSpanLength", 1.25}}},
    CalcCase{"FloorCountNotWhole",
             riser({.H = 3, .N = 2.5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"PieceCount", 4}}},
    CalcCase{"FloorCountJustAboveOne",
             riser({.H = 3, .N = 1.3, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"PieceCount", 1}}},
    CalcCase{"CompensatorCountNotWhole",
             section({.L = 10, .n = 2.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"SpanLength", 4}}},
    CalcCase{"ManyCompensatorsGiveZeroSpan",
             section({.L = 1, .n = 9999999, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"SpanLength", 0}, {"SpanElongation", 0}, {"SpanHalfArm", 0},
              {"ElongationWithMargin", 150}, {"SpanArm", 0}}},
    CalcCase{"HeaterAsTallAsTheFloor",
             riser({.H = 2, .N = 3, .h = 2, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
             {{"HalfSpanElongation", 0}, {"HalfSpanArm", 0}, {"FullSpanElongation", 0},
              {"FullSpanArm", 0}, {"HalfSpanLength", 0}}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ComputeResults, SmallNegativeElongationTruncatesToNegativeZeroAndCompletes)
{
    // 0.01 * (19 - 20) * (1.5 - 0.5) / 2 = -0.005, and cutting toward zero leaves -0. Under IEEE
    // 754 the square root of -0 is -0 and not an invalid operation, so the arm goes through and
    // the run reaches its end.
    ProjectData d = riser({.H = 1.5, .N = 1, .h = 0.5, .alpha = 0.01, .D = 25, .mount = 20, .fluid = 19});
    ASSERT_NO_THROW(ComputeResults(d));
    for (const double v : {d.HalfSpanElongation, d.HalfSpanArm, d.FullSpanElongation, d.FullSpanArm}) {
        EXPECT_EQ(v, 0);
        // -0 == 0 holds, so the comparison above cannot tell the two zeros apart; the sign bit
        // can.
        EXPECT_TRUE(std::signbit(v));
    }
}

TEST(ComputeResults, NegativeElongationStopsAtTheArmAndKeepsEarlierResults)
{
    // 0.15 * (10 - 20) * (3 - 0.5) / 2 = -1.875 is cut to -1, and the square root for the arm then
    // has a negative argument. The error thus needs a cut elongation of -1 or below, not just a
    // negative one.
    ProjectData d = riser({.H = 3, .N = 5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 10});
    // 77 marks the results that must not be written. PieceCount and HalfSpanElongation are left
    // out because they are stored before the failing step.
    d.HalfSpanArm = d.FullSpanElongation = d.FullSpanArm = d.HalfSpanLength = 77;
    try {
        ComputeResults(d);
        FAIL() << "no error raised";
    } catch (const FloatInvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }
    EXPECT_EQ(d.PieceCount, 9);
    EXPECT_EQ(d.HalfSpanElongation, -1);
    EXPECT_EQ(d.HalfSpanArm, 77);
    EXPECT_EQ(d.FullSpanElongation, 77);
    EXPECT_EQ(d.FullSpanArm, 77);
    EXPECT_EQ(d.HalfSpanLength, 77);
}

TEST(ComputeResults, HeaterAboveFloorStopsTheRiser)
{
    // 0.15 * 70 * (1.5 - 2) / 2 = -2.625 is cut to -2 and stored before the arm raises the error.
    // The fluid is warmer than the mounting temperature here, so the height difference alone makes
    // the elongation negative.
    ProjectData d = riser({.H = 1.5, .N = 1, .h = 2, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90});
    EXPECT_THROW(ComputeResults(d), FloatInvalidOperationError);
    EXPECT_EQ(d.HalfSpanElongation, -2);
}

struct DivisionCase {
    const char* name;
    double L;
    const char* text;
};

class SectionDivisionTest : public ::testing::TestWithParam<DivisionCase> {};

// Only a project file opened with neither mode chosen can bring a zero count here.
TEST_P(SectionDivisionTest, ZeroCompensatorsStopBeforeAnyResult)
{
    ProjectData d = section({.L = GetParam().L, .n = 0, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90});
    d.SectionMode = false;
    d.SpanLength = 5;
    try {
        ComputeResults(d);
        FAIL() << "no error raised";
    } catch (const FloatError& e) {
        EXPECT_STREQ(e.what(), GetParam().text);
    }
    EXPECT_EQ(d.SpanLength, 5);
}

// IEEE 754 tells the two apart: 20 / 0 is a division by zero, while 0 / 0 has no value and is an
// invalid operation, so the same zero count leads to two messages.
INSTANTIATE_TEST_SUITE_P(Errors, SectionDivisionTest,
                         ::testing::Values(DivisionCase{"ByZero", 20, "Floating point division by zero"},
                                           DivisionCase{"ZeroByZero", 0, "Invalid floating point operation"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeResults, EachBranchLeavesTheOtherBranchsResults)
{
    // One object carries the inputs of both modes, so that the flags alone decide which branch
    // runs and which set of results is overwritten.
    ProjectData d =
        section({.H = 3, .N = 5, .h = 0.5, .L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70});
    d.RiserMode = true;
    d.SectionMode = false;
    ComputeResults(d);
    const ProjectData afterRiser = d;
    EXPECT_EQ(d.SpanLength, 0);
    EXPECT_EQ(d.ElongationWithMargin, 0);

    d.RiserMode = false;
    d.SectionMode = true;
    ComputeResults(d);
    for (const ResultField& r : kRiserResults)
        EXPECT_EQ(d.*r.member, afterRiser.*r.member) << r.name;
    EXPECT_EQ(d.SpanLength, 6.67);

    const ProjectData afterSection = d;
    d.RiserMode = true;
    // A new floor height makes this riser run store other riser values than the first one did, so
    // it is a real recalculation, and the section results still have to match their snapshot.
    d.FloorHeight = 4;
    ComputeResults(d);
    for (const ResultField& r : kSectionResults)
        EXPECT_EQ(d.*r.member, afterSection.*r.member) << r.name;
}

TEST(ComputeResults, NeitherModeRunsTheSectionBranch)
{
    ProjectData d = section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70});
    // Clearing the one flag that was set leaves both off. PieceCount staying at its initial 0
    // shows that the riser branch did not run as well.
    d.SectionMode = false;
    ComputeResults(d);
    EXPECT_EQ(d.SpanArm, 629);
    EXPECT_EQ(d.PieceCount, 0);
}

// A traced calculation stores what the plain one stores, tells each result in
// the branch's order, and keeps the value before the cut with enough digits to
// show why the cut gives what it gives.
struct TraceCase {
    const char* name;
    ProjectData data;
    // Each result with its value before the cut, as the calculation note writes it.
    std::vector<std::pair<std::string, std::string>> uncut;
};

class ResultTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(ResultTraceTest, StoresAsThePlainCalculationAndShowsTheValuesBeforeTheCut)
{
    const TraceCase& c = GetParam();
    ProjectData plain = c.data;
    ComputeResults(plain);
    ProjectData traced = c.data;
    ResultTrace trace;
    ComputeResults(traced, trace);

    std::vector<ResultField> branch(kSectionResults.begin(), kSectionResults.end());
    if (c.data.RiserMode)
        branch.assign(kRiserResults.begin(), kRiserResults.end());
    // Both sizes are asserted before the loop because it indexes trace, branch and uncut side by
    // side; a shorter list would be read past its end.
    ASSERT_EQ(trace.size(), branch.size());
    ASSERT_EQ(c.uncut.size(), branch.size());
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const std::string name = branch[i].name;
        SCOPED_TRACE(name);
        EXPECT_EQ(traced.*branch[i].member, plain.*branch[i].member);
        EXPECT_EQ(trace[i].name, name);
        EXPECT_EQ(trace[i].stored, plain.*branch[i].member);
        EXPECT_EQ(c.uncut[i].first, name);
        const bool truncated = trace[i].cut == Cut::Truncated;
        // The two lengths are rounded to hundredths and the other results are truncated, which is
        // why 6.6667 becomes 6.67 while 444.9719 becomes 444.
        EXPECT_EQ(truncated, name != "HalfSpanLength" && name != "SpanLength");
        // The stored value and the kind of cut go in with the uncut one, since four decimals are
        // not always enough: 14.9999999999999994 would read as 15 beside a stored 14.
        EXPECT_EQ(FormatUncut(trace[i].uncut, trace[i].stored, truncated, '.'), c.uncut[i].second);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Examples, ResultTraceTest, ::testing::Values(
    TraceCase{"RiserFirstExample",
              riser({.H = 3, .N = 5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
              {{"PieceCount", "9"}, {"HalfSpanElongation", "13.125"}, {"HalfSpanArm", "270.4163"},
               {"FullSpanElongation", "26.25"}, {"FullSpanArm", "382.4265"}, {"HalfSpanLength", "1.25"}}},
    TraceCase{"SectionExample",
              section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70}),
              {{"SpanLength", "6.6667"}, {"SpanElongation", "55.0275"}, {"SpanHalfArm", "444.9719"},
               {"ElongationWithMargin", "205"}, {"SpanArm", "629.2853"}}},
    // 0.15 is stored a little below 0.15: the products fall just short of 15 and
    // 30, and rounded to four decimals they would read as the wrong side of the cut.
    TraceCase{"RiserThirdExample",
              riser({.H = 3, .N = 5, .h = 1, .alpha = 0.15, .D = 25, .mount = 0, .fluid = 100}),
              {{"PieceCount", "9"}, {"HalfSpanElongation", "14.9999999999999994…"}, {"HalfSpanArm", "280.6243"},
               {"FullSpanElongation", "29.999999999999998…"}, {"FullSpanArm", "403.8874"}, {"HalfSpanLength", "1"}}},
    // 2.57 / 2 is stored a little below 1.285 and rounds down; 1.29 / 2 is
    // stored a little above 0.645 and rounds up; 0.125 is exact and goes down.
    TraceCase{"SectionHalfBelow",
              section({.L = 2.57, .n = 2, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70}),
              {{"SpanLength", "1.28499999999999992…"}, {"SpanElongation", "10.56"}, {"SpanHalfArm", "189.7367"},
               {"ElongationWithMargin", "160"}, {"SpanArm", "268.3282"}}},
    TraceCase{"RiserHalfAbove",
              riser({.H = 1.5, .N = 2, .h = 0.21, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
              {{"PieceCount", "3"}, {"HalfSpanElongation", "6.7725"}, {"HalfSpanArm", "183.7117"},
               {"FullSpanElongation", "13.545"}, {"FullSpanArm", "270.4163"}, {"HalfSpanLength", "0.645"}}},
    TraceCase{"RiserExactHalf",
              riser({.H = 2.25, .N = 2.5, .h = 2, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}),
              {{"PieceCount", "4"}, {"HalfSpanElongation", "1.3125"}, {"HalfSpanArm", "75"},
               {"FullSpanElongation", "2.625"}, {"FullSpanArm", "106.066"}, {"HalfSpanLength", "0.125"}}},
    // Between -1 and 0 the elongation truncates to a negative zero, written 0.
    TraceCase{"RiserSmallNegative",
              riser({.H = 1.5, .N = 1, .h = 0.5, .alpha = 0.01, .D = 25, .mount = 20, .fluid = 19}),
              {{"PieceCount", "1"}, {"HalfSpanElongation", "-0.005"}, {"HalfSpanArm", "0"},
               {"FullSpanElongation", "-0.01"}, {"FullSpanArm", "0"}, {"HalfSpanLength", "0.5"}}},
    // Too small for four decimals: shown to its first digit, never as "-0".
    TraceCase{"RiserTinyNegative",
              riser({.H = 1.5, .N = 1, .h = 1.49, .alpha = 0.01, .D = 25, .mount = 20, .fluid = 19.9}),
              {{"PieceCount", "1"}, {"HalfSpanElongation", "-0.000005…"}, {"HalfSpanArm", "0"},
               {"FullSpanElongation", "-0.00001…"}, {"FullSpanArm", "0"}, {"HalfSpanLength", "0.005"}}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(ComputeResults, TraceEndsWithTheLastResultStoredBeforeAnError)
{
    ProjectData d = riser({.H = 3, .N = 5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 10});
    ResultTrace trace;
    EXPECT_THROW(ComputeResults(d, trace), FloatInvalidOperationError);
    // These are PieceCount and HalfSpanElongation. The arm fails before an entry for it is added,
    // so the last entry tells how far the calculation came.
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_STREQ(trace[1].name, "HalfSpanElongation");
    // -1.875 is cut toward zero; a floor would give -2.
    EXPECT_EQ(trace[1].stored, -1);
    EXPECT_EQ(FormatUncut(trace[1].uncut, trace[1].stored, true, ','), "-1,875");
}

TEST(RoundToHundredths, FollowsTheStoredDoubleNotTheTypedDigits)
{
    EXPECT_EQ(RoundToHundredths(0.645), 0.65);
    // These values are exact in binary, so they are true halves: 0.375 goes to 0.37. Rounding half
    // to even would give 0.38 there and 0.88 for 0.875, so the four values together exclude that
    // rule as well as rounding half up.
    for (const double x : {0.125, 0.375, 0.625, 0.875})
        EXPECT_EQ(RoundToHundredths(x), std::floor(x * 100) / 100) << x << " goes down";
    EXPECT_EQ(RoundToHundredths(6.666666666666667), 6.67);
    EXPECT_EQ(RoundToHundredths(-0.004), 0);
}

} // namespace
} // namespace zorvik
