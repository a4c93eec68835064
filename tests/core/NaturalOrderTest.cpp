/*
 * Pins down the order in which project names are listed, with digit runs compared as numbers and
 * letters compared without regard to case. Pairs of names are checked in both directions, then a
 * whole list is sorted through the same comparison. The case-blind equality and the cutting of a
 * path down to its label are tested separately.
 */
#include "NaturalOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zorvik {
namespace {

struct OrderCase {
    const char* name;
    const char* before;
    const char* after;
};

class NaturalOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Checking the reverse as well rules out a tie, so even names differing just in case or leading
// zeros have a fixed order.
TEST_P(NaturalOrderTest, PutsTheFirstBeforeTheSecond)
{
    const OrderCase& c = GetParam();
    EXPECT_TRUE(NaturalLess(c.before, c.after)) << c.before << " < " << c.after;
    EXPECT_FALSE(NaturalLess(c.after, c.before)) << c.after << " < " << c.before;
}

// The twenty-digit numbers exceed a 64-bit integer, so digit runs cannot simply be converted. Ё
// needs its own cases because its code lies outside the run from А to я. The byte FF never occurs
// in valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Labels, NaturalOrderTest, ::testing::Values(
    OrderCase{"CyrillicNumbers",      "Ст-2",        "Ст-10"},
    OrderCase{"LatinNumbers",         "R9",          "R10"},
    OrderCase{"NumbersInTheMiddle",   "Уч-2-подвал", "Уч-10-подвал"},
    OrderCase{"SecondNumberDecides",  "Ст-1.9",      "Ст-1.10"},
    OrderCase{"NumberBeyondLongLong", "Ст-99999999999999999999", "Ст-100000000000000000000"},
    OrderCase{"CaseDoesNotOrder",     "ст-2",        "Ст-3"},
    OrderCase{"CyrillicAlphabet",     "Ст-2",        "Уч-1"},
    OrderCase{"YoAfterYe",            "Ве-1",        "Вё-1"},
    OrderCase{"YoBeforeZhe",          "Вё-1",        "Вж-1"},
    OrderCase{"CapitalYoAfterYe",     "ЕЖ",          "ЁА"},
    OrderCase{"LatinBeforeCyrillic",  "Zeta",        "Альфа"},
    OrderCase{"BeginningFirst",       "Ст",          "Ст-1"},
    OrderCase{"DigitsBeforeLetters",  "Ст-1",        "Ст-А"},
    OrderCase{"LeadingZerosTieByBytes", "Ст-02",     "Ст-2"},
    OrderCase{"CaseTiesByBytes",      "СТ-2",        "Ст-2"},
    OrderCase{"BrokenUtf8AfterLetters", "Ст-я",      "Ст-\xFF"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(NaturalOrder, SortsAFolderOfRisersAndSections)
{
    std::vector<std::string> labels = {"Ст-10", "уч-1", "Ст-2", "Ст-1", "Уч-12", "Уч-3", "ст-1а", "Ст-01"};
    std::sort(labels.begin(), labels.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
    EXPECT_EQ(labels, (std::vector<std::string>{"Ст-01", "Ст-1", "ст-1а", "Ст-2", "Ст-10", "уч-1", "Уч-3", "Уч-12"}));
}

TEST(NaturalOrder, NoNameComesBeforeItself)
{
    // std::sort requires this of its comparison, for empty and malformed names too.
    for (const char* name : {"", "Ст-2", "007", "\xFF\xFE"})
        EXPECT_FALSE(NaturalLess(name, name)) << name;
}

TEST(SameIgnoringCase, FoldsLatinAndCyrillicCapitals)
{
    EXPECT_TRUE(SameIgnoringCase("ШИФР", "шифр"));
    EXPECT_TRUE(SameIgnoringCase("Объект", "объект"));
    EXPECT_TRUE(SameIgnoringCase("Ёлка", "ёлка"));
    EXPECT_TRUE(SameIgnoringCase("Name", "nAME"));
    // Only case is folded: ё and е stay different letters.
    EXPECT_FALSE(SameIgnoringCase("ёлка", "елка"));
    EXPECT_FALSE(SameIgnoringCase("шифр", "шифр2"));
    EXPECT_FALSE(SameIgnoringCase("шифр", "шиф"));
}

TEST(ProjectLabel, IsTheFileNameWithoutItsExtension)
{
    // The folder goes, and then just the last extension, so an inner dot survives.
    EXPECT_EQ(ProjectLabel("/дом/Ст-2.zv"), "Ст-2");
    EXPECT_EQ(ProjectLabel("Уч-1.подвал.zv"), "Уч-1.подвал");
    EXPECT_EQ(ProjectLabel("relative/R10"), "R10");
    // A leading dot starts no extension, so the name stays whole.
    EXPECT_EQ(ProjectLabel("/дом/.zv"), ".zv");
}

} // namespace
} // namespace zorvik
