/*
 * Tests how typed text becomes project data. CheckField parses one text, stores the number and
 * then holds it against the bounds, returning a message or nothing. CheckSystemPage and
 * CheckSectionPage do this for the inputs that the current mode uses, stop at the first one that
 * fails and report it in a GoStepOutcome. The field cases take their bounds and captions from the
 * rule table, and the page tests share a fixture that holds the project data and the texts of the
 * edits.
 */
#include "Checks.h"
#include "Errors.h"
#include "LocaleGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zorvik {
namespace {

// ---------------------------------------------------------------- CheckField

struct FieldCase {
    const char* name;
    InputField field;
    std::string text;
    std::string_view message; // empty: passes
    double stored;            // the field afterwards (it starts at kUntouched)
};

// No case has a text that stands for this number, so a field still holding it was not written.
constexpr double kUntouched = -12345;
constexpr std::string_view kPasses;

class CheckFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CheckFieldTest, StoresThenTestsTheBounds)
{
    const FieldCase& c = GetParam();
    const FieldRule& rule = ruleFor(c.field);
    double field = kUntouched;
    const auto message = CheckField(c.text, field, rule.minimum, rule.maximum, rule.caption);
    if (c.message.empty()) {
        // The streamed text is evaluated only when the expectation fails, which is when message
        // holds a value to dereference.
        EXPECT_FALSE(message.has_value()) << message->text;
    } else {
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(message->caption, rule.caption);
    }
    // Checked for passing and failing texts alike: 1.49 is below the minimum of 1.5 and is stored
    // all the same, while text that is not a number leaves the field as it was.
    EXPECT_EQ(field, c.stored);
}

using F = InputField;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Bounds, CheckFieldTest, ::testing::Values(
    FieldCase{"EmptyEdit",             F::FloorHeight,      "",         kWrongFormatMessage,   kUntouched},
    FieldCase{"Letters",               F::FloorHeight,      "abc",      kWrongFormatMessage,   kUntouched},
    FieldCase{"CommaIsAPoint",         F::FloorHeight,      "2,5",      kPasses,               2.5},
    FieldCase{"TwoCommas",             F::FloorHeight,      "2,5,1",    kWrongFormatMessage,   kUntouched},
    FieldCase{"MinimumIsInclusive",    F::FloorHeight,      "1.5",      kPasses,               1.5},
    FieldCase{"BelowMinimumIsKept",    F::FloorHeight,      "1.49",     kBelowMinimumMessage,  1.49},
    FieldCase{"MaximumIsInclusive",    F::FloorHeight,      "10",       kPasses,               10},
    FieldCase{"AboveMaximumIsKept",    F::FloorHeight,      "10.01",    kAboveMaximumMessage,  10.01},
    FieldCase{"CoefMaximumPoint",      F::ExpansionCoef,    "0.3",      kPasses,               0.3},
    FieldCase{"CoefMaximumComma",      F::ExpansionCoef,    "0,3",      kPasses,               0.3},
    FieldCase{"CoefAboveMaximum",      F::ExpansionCoef,    "0.31",     kAboveMaximumMessage,  0.31},
    FieldCase{"CoefMinimum",           F::ExpansionCoef,    "0.01",     kPasses,               0.01},
    FieldCase{"HeaterMinimum",         F::HeaterHeight,     "0.2",      kPasses,               0.2},
    FieldCase{"CompensatorsMaximum",   F::CompensatorCount, "9999999",  kPasses,               9999999},
    FieldCase{"CompensatorsAbove",     F::CompensatorCount, "10000000", kAboveMaximumMessage,  10000000},
    FieldCase{"CompensatorsNotWhole",  F::CompensatorCount, "1.5",      kPasses,               1.5},
    FieldCase{"NegativeTemperature",   F::MountTemp,        "-1",       kBelowMinimumMessage,  -1},
    FieldCase{"ZeroTemperature",       F::MountTemp,        "0",        kPasses,               0},
    FieldCase{"FloorsNotWhole",        F::FloorCount,       "2.5",      kPasses,               2.5},
    FieldCase{"LeadingBlank",          F::OuterDiameter,    " 25",      kPasses,               25},
    FieldCase{"TrailingBlank",         F::OuterDiameter,    "25 ",      kWrongFormatMessage,   kUntouched},
    FieldCase{"PositiveInfinity",      F::OuterDiameter,    "1e6000",   kAboveMaximumMessage,  std::numeric_limits<double>::infinity()},
    FieldCase{"NegativeInfinity",      F::OuterDiameter,    "-1e6000",  kBelowMinimumMessage,  -std::numeric_limits<double>::infinity()},
    FieldCase{"TinyBecomesZero",       F::MountTemp,        "1e-400",   kPasses,               0},
    FieldCase{"SectionLengthAbove",    F::SectionLength,    "100.5",    kAboveMaximumMessage,  100.5}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CheckField, TextBeyondDoubleRangeOverflowsAndKeepsTheField)
{
    // 1e400 is beyond the largest double, about 1.8e308, and raises an error instead of giving a
    // message. The Bounds cases show the other outcome: 1e6000, beyond even the 80-bit extended
    // range of about 1.2e4932, is stored as infinity and reported as above the maximum.
    double field = 7;
    EXPECT_THROW(CheckField("1e400", field, 0, 10, "x"), FloatOverflowError);
    EXPECT_EQ(field, 7);
}

TEST(CheckField, ReadsPointAndCommaUnderACommaLocale)
{
    // Declared ahead of the reads so that it lives until the test ends. A parser that follows a
    // comma locale would stop at the point in 0.15 and read 0, so the text with the point is the
    // telling one.
    const test::LocaleGuard ru(test::kCommaLocale);
    ASSERT_TRUE(ru.ok()) << "the locale is needed (tools/install-deps makes it)";
    double field = 0;
    EXPECT_FALSE(CheckField("0.15", field, 0.01, 0.3, "c"));
    EXPECT_EQ(field, 0.15);
    EXPECT_FALSE(CheckField("0,035", field, 0.01, 0.3, "c"));
    EXPECT_EQ(field, 0.035);
}

TEST(FieldRules, CaptionsAndBoundsAreTheUsersOwn)
{
    // The strings are matched letter for letter, and caption and label are separate texts: a
    // change to either in the table has to be made here too.
    EXPECT_STREQ(ruleFor(F::OuterDiameter).caption, "Наружний даметр трубопровода");
    EXPECT_STREQ(ruleFor(F::OuterDiameter).label, "Наружный диаметр трубопровода, мм");
    EXPECT_STREQ(ruleFor(F::SectionLength).edit, "EditX1");
    EXPECT_STREQ(ruleFor(F::HeaterHeight).edit, "EditX9");
    // type() below places texts in m_edits by the same indexOf, so row i of the table and edit i
    // belong to the same input only while this order holds.
    for (std::size_t i = 0; i < kInputCount; ++i)
        EXPECT_EQ(indexOf(kFieldRules[i].field), i) << "the table follows the order of the inputs";
}

// ---------------------------------------------------------------- page checks

class PageChecksTest : public ::testing::Test {
protected:
    void type(InputField field, const char* text) { m_edits[indexOf(field)] = text; }

    void typeValidRiser()
    {
        type(F::FloorHeight, "3");
        type(F::FloorCount, "5");
        type(F::HeaterHeight, "0.5");
    }
    void typeValidCommon()
    {
        type(F::ExpansionCoef, "0.15");
        type(F::OuterDiameter, "25");
        type(F::MountTemp, "20");
        type(F::FluidTemp, "90");
    }
    // Both flags have to change: a fresh ProjectData starts in riser mode, and clearing one flag
    // does not set the other.
    void chooseSection()
    {
        m_data.RiserMode = false;
        m_data.SectionMode = true;
    }

    ProjectData m_data;
    EditTexts m_edits{};
};

TEST_F(PageChecksTest, RiserModeChecksTheRiserInputsAndHidesTheSectionLength)
{
    typeValidRiser();
    // This text would bring the wrong format message if it were read, so a pass shows that the
    // field was skipped.
    type(F::CompensatorCount, "not read in riser mode");
    const GoStepOutcome outcome = CheckSystemPage(m_data, m_edits);
    EXPECT_TRUE(outcome.passed());
    // The visibility is optional: false means hide, while an empty value, as in the failing and
    // the neither-mode tests, means leave the section length as it is.
    EXPECT_EQ(outcome.sectionLengthVisible, false);
    EXPECT_EQ(m_data.FloorHeight, 3);
    EXPECT_EQ(m_data.FloorCount, 5);
    EXPECT_EQ(m_data.HeaterHeight, 0.5);
    EXPECT_EQ(m_data.CompensatorCount, 0);
}

TEST_F(PageChecksTest, OnlyTheFirstFailingFieldIsReportedAndLaterOnesAreNotRead)
{
    type(F::FloorHeight, "1.49");
    // A valid text after the failing one: were it read, FloorCount would become 5, so its staying
    // at 0 shows that the check stopped at the first field.
    type(F::FloorCount, "5");
    type(F::HeaterHeight, "bad");
    m_data.HeaterHeight = 0.7;
    const GoStepOutcome outcome = CheckSystemPage(m_data, m_edits);
    ASSERT_FALSE(outcome.passed());
    EXPECT_EQ(outcome.failedField, F::FloorHeight);
    EXPECT_EQ(outcome.message->caption, "Высота этажа");
    EXPECT_EQ(outcome.message->text, kBelowMinimumMessage);
    EXPECT_FALSE(outcome.sectionLengthVisible.has_value()) << "visibility changes only when the checks pass";
    EXPECT_EQ(m_data.FloorHeight, 1.49);
    EXPECT_EQ(m_data.FloorCount, 0) << "a later field is not read";
    EXPECT_EQ(m_data.HeaterHeight, 0.7);
}

TEST_F(PageChecksTest, SectionModeChecksTheCompensatorsAndShowsTheSectionLength)
{
    chooseSection();
    type(F::FloorHeight, "bad, but hidden");
    type(F::CompensatorCount, "3");
    const GoStepOutcome outcome = CheckSystemPage(m_data, m_edits);
    EXPECT_TRUE(outcome.passed());
    EXPECT_EQ(outcome.sectionLengthVisible, true);
    EXPECT_EQ(m_data.CompensatorCount, 3);
}

TEST_F(PageChecksTest, NeitherModeChecksNothingAndLeavesVisibility)
{
    // Section mode is off by default, so this leaves neither flag set. No text has been typed, and
    // an empty one fails in CheckField, so a pass means that no input was checked.
    m_data.RiserMode = false;
    const GoStepOutcome outcome = CheckSystemPage(m_data, m_edits);
    EXPECT_TRUE(outcome.passed());
    EXPECT_FALSE(outcome.sectionLengthVisible.has_value());
}

TEST_F(PageChecksTest, SectionPageReadsSectionLengthFirstInSectionMode)
{
    chooseSection();
    typeValidCommon();
    type(F::SectionLength, "0.5");
    type(F::ExpansionCoef, "bad");
    const GoStepOutcome outcome = CheckSectionPage(m_data, m_edits);
    ASSERT_FALSE(outcome.passed());
    EXPECT_EQ(outcome.failedField, F::SectionLength);
    EXPECT_EQ(outcome.message->caption, "Длина компенсируемого участка");
}

TEST_F(PageChecksTest, SectionPageSkipsSectionLengthInRiserMode)
{
    typeValidCommon();
    type(F::SectionLength, "bad");
    const GoStepOutcome outcome = CheckSectionPage(m_data, m_edits);
    EXPECT_TRUE(outcome.passed());
    EXPECT_EQ(m_data.ExpansionCoef, 0.15);
    EXPECT_EQ(m_data.OuterDiameter, 25);
    EXPECT_EQ(m_data.MountTemp, 20);
    EXPECT_EQ(m_data.FluidTemp, 90);
    // Showing or hiding the section length is decided by the system page check; a pass on this
    // page leaves the value empty.
    EXPECT_FALSE(outcome.sectionLengthVisible.has_value());
}

TEST_F(PageChecksTest, SectionPageReportsTheCommonFieldsInOrder)
{
    typeValidCommon();
    type(F::MountTemp, "-1");
    type(F::FluidTemp, "101");
    const GoStepOutcome outcome = CheckSectionPage(m_data, m_edits);
    ASSERT_FALSE(outcome.passed());
    EXPECT_EQ(outcome.failedField, F::MountTemp);
    EXPECT_EQ(outcome.message->caption, "Температура воздуха");
    EXPECT_EQ(outcome.message->text, kBelowMinimumMessage);
    EXPECT_EQ(m_data.FluidTemp, 0);
}

TEST_F(PageChecksTest, FluidColderThanAirStillPasses)
{
    // Each temperature is held to its own bounds, and the two are not compared with each other
    // here. The negative difference shows up later, when ComputeResults raises an error because
    // the elongation was cut to -1 or below.
    typeValidCommon();
    type(F::MountTemp, "20");
    type(F::FluidTemp, "10");
    EXPECT_TRUE(CheckSectionPage(m_data, m_edits).passed());
}

} // namespace
} // namespace zorvik
