/*
 * Saves projects to real files, opens them again and compares whole byte strings, so line ends and
 * the thousandths written for each number are part of what is checked. Opening feeds mode, numbers
 * and edit texts through one target object, which lets the tests see what had been set when an
 * error stopped the reading. The last table checks how the sheet's bitmap name follows from the
 * project's name.
 */
#include "ProjectFile.h"
#include "Checks.h"
#include "FileIoError.h"
#include "LocaleGuard.h"
#include "TempDir.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zorvik {
namespace {

using F = InputField;
using test::readBytes;
using test::TempDir;

using test::kRiserExample;
using test::riserExample;

class ProjectFileTest : public ::testing::Test {
protected:
    // Returns the raw bytes, so CR LF shows up in comparisons. A second call in one test
    // overwrites the same p.zv.
    std::string saved(const ProjectData& data)
    {
        const std::string path = m_dir.file("p.zv");
        SaveProjectFile(path, data);
        return readBytes(path);
    }

    void open(const std::string& bytes) { OpenProjectFile(m_dir.write("in.zv", bytes), m_data, m_target); }

    std::string& edit(F field) { return m_edits[indexOf(field)]; }

    TempDir m_dir;
    ProjectData m_data;
    EditTexts m_edits{};
    // Built from the two members above, so it has to stay declared after them: members are
    // initialised in declaration order.
    ProjectDataTarget m_target{m_data, m_edits};
};

TEST_F(ProjectFileTest, SavesTheRiserExampleByteForByte)
{
    EXPECT_EQ(saved(riserExample()), kRiserExample);
}

TEST_F(ProjectFileTest, SavesThousandthsAsWholeNumbers)
{
    ProjectData d;
    d.SectionLength = 12.345;
    d.ExpansionCoef = 0.035;
    // The prefix is 6 + 7 + 4 = 17 characters: the mode line, 12.345 as 12345 and 0.035 as 35,
    // each with its two line-end bytes.
    EXPECT_EQ(saved(d).substr(0, 17), "TRUE\r\n12345\r\n35\r\n");
}

TEST_F(ProjectFileTest, FirstLineFollowsTheRiserButtonOnly)
{
    ProjectData d;
    d.RiserMode = false;
    d.SectionMode = true;
    EXPECT_EQ(saved(d).substr(0, 7), "FALSE\r\n");
    d.SectionMode = false; // neither chosen, as after an unreadable mode line
    EXPECT_EQ(saved(d).substr(0, 7), "FALSE\r\n");
}

TEST_F(ProjectFileTest, SaveIntoAMissingFolderFailsAndWritesNothing)
{
    try {
        SaveProjectFile(m_dir.file("none/p.zv"), riserExample());
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_STREQ(e.what(), "Invalid filename");
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.path()));
}

TEST_F(ProjectFileTest, SaveReplacesAnExistingProjectWithoutTrace)
{
    const std::string path = m_dir.write("p.zv", "something older and longer than the new file\r\n");
    SaveProjectFile(path, riserExample());
    EXPECT_EQ(readBytes(path), kRiserExample);
    // One entry means that the save left no temporary file or backup beside the project.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1);
}

TEST_F(ProjectFileTest, OpensTheRiserExample)
{
    m_data.SectionLength = 9; // replaced by the file's 0
    open(kRiserExample);
    EXPECT_TRUE(m_data.RiserMode);
    EXPECT_FALSE(m_data.SectionMode);
    const std::pair<F, const char*> expected[] = {
        {F::SectionLength, "0"}, {F::ExpansionCoef, "0.15"}, {F::OuterDiameter, "20"},
        {F::MountTemp, "10"},    {F::FluidTemp, "90"},       {F::CompensatorCount, "0"},
        {F::FloorHeight, "3"},   {F::FloorCount, "5"},       {F::HeaterHeight, "0.5"},
    };
    for (const auto& [field, text] : expected)
        EXPECT_EQ(edit(field), text) << ruleFor(field).edit;
    EXPECT_EQ(m_data.SectionLength, 0);
    // Compared without tolerance: the 150 in the file must come back as the very double that the
    // literal 0.15 gives.
    EXPECT_EQ(m_data.ExpansionCoef, 0.15);
    EXPECT_EQ(m_data.HeaterHeight, 0.5);
}

struct ModeLineCase {
    const char* name;
    std::string firstLine;
    bool riser;
    bool section;
};

class ModeLineTest : public ProjectFileTest, public ::testing::WithParamInterface<ModeLineCase> {};

// Only an exact TRUE or FALSE picks a mode. Lower case, a trailing blank, an empty line or 1
// clears both buttons and raises no error.
TEST_P(ModeLineTest, SetsTheRadioButtonsFromTheWholeLine)
{
    m_data.RiserMode = true;
    open(GetParam().firstLine + "\r\n");
    EXPECT_EQ(m_data.RiserMode, GetParam().riser);
    EXPECT_EQ(m_data.SectionMode, GetParam().section);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(ModeLine, ModeLineTest, ::testing::Values(
    ModeLineCase{"UpperTrue",     "TRUE",   true,  false},
    ModeLineCase{"UpperFalse",    "FALSE",  false, true},
    ModeLineCase{"LowerTrue",     "true",   false, false},
    ModeLineCase{"TrailingBlank", "TRUE ",  false, false},
    ModeLineCase{"Empty",         "",       false, false},
    ModeLineCase{"Number",        "1",      false, false}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The window's radio buttons see the calls in the order the file gives them.
class RecordingTarget : public ProjectOpenTarget {
public:
    void setRiserButton(bool checked) override { calls += checked ? "R+" : "R-"; }
    void setSectionButton(bool checked) override { calls += checked ? "S+" : "S-"; }
    void setEditText(InputField field, const std::string& text) override
    {
        calls += std::string(" ") + ruleFor(field).edit + "=" + text;
    }
    std::string calls;
};

TEST_F(ProjectFileTest, SetsButtonsThenFieldsInFileOrder)
{
    RecordingTarget target;
    OpenProjectFile(m_dir.write("in.zv", "FALSE\r\n1\r\n2\r\n"), m_data, target);
    // 1 and 2 thousandths become 0.001 and 0.002; the file ends there, and the seven remaining
    // fields still get a call each, with 0.
    EXPECT_EQ(target.calls, "R-S+ EditX1=0.001 EditX2=0.002 EditX3=0 EditX4=0 EditX5=0 EditX6=0 EditX7=0 "
                            "EditX8=0 EditX9=0");
}

TEST_F(ProjectFileTest, FileOfOnlyTheModeLineGivesZeros)
{
    m_data.FloorHeight = 3;
    open("TRUE");
    EXPECT_TRUE(m_data.RiserMode);
    for (const F field : kAllInputs) {
        EXPECT_EQ(m_data.input(field), 0) << ruleFor(field).name;
        EXPECT_EQ(edit(field), "0") << ruleFor(field).edit;
    }
}

// Opening is not all or nothing: what was read before the bad line is kept, and the fields from
// that line on stay untouched.
TEST_F(ProjectFileTest, CommaOnLineThreeStopsAfterLineTwo)
{
    m_data.RiserMode = true;
    edit(F::ExpansionCoef) = "0.2";
    edit(F::OuterDiameter) = "32";
    m_data.ExpansionCoef = 0.2;
    m_data.OuterDiameter = 32;
    try {
        open("FALSE\r\n12000\r\n1,5\r\n25000\r\n");
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
    EXPECT_TRUE(m_data.SectionMode);
    EXPECT_FALSE(m_data.RiserMode);
    // 12000 thousandths were applied before 1,5 failed; the valid 25000 after it never reaches
    // OuterDiameter, which stays 32.
    EXPECT_EQ(m_data.SectionLength, 12);
    EXPECT_EQ(edit(F::SectionLength), "12");
    EXPECT_EQ(edit(F::ExpansionCoef), "0.2") << "the failing line's edit keeps its text";
    EXPECT_EQ(m_data.ExpansionCoef, 0.2);
    EXPECT_EQ(m_data.OuterDiameter, 32);
    EXPECT_EQ(edit(F::OuterDiameter), "32");
}

TEST_F(ProjectFileTest, NumberBeyondDoubleRangeStopsWithOverflow)
{
    EXPECT_THROW(open("TRUE\r\n1e400\r\n"), FloatOverflowError);
    // 1e400 exceeds the largest double, about 1.8e308. The edit still being empty shows that the
    // error comes before the text is set.
    EXPECT_EQ(edit(F::SectionLength), "");
}

TEST_F(ProjectFileTest, MissingFileChangesNothing)
{
    m_data.RiserMode = false;
    m_data.SectionMode = true;
    try {
        OpenProjectFile(m_dir.file("none.zv"), m_data, m_target);
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), 2);
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_TRUE(m_data.SectionMode);
}

TEST_F(ProjectFileTest, OpenThenWalkForwardThenSaveGivesTheSameFile)
{
    // The last value has half a thousandth, which must not be rounded away on the way to 1.2345
    // and back.
    const std::string sectionProject = "FALSE\r\n12345\r\n35\r\n32000\r\n15000\r\n70000\r\n3000\r\n2800\r\n4500\r\n"
                                       "1234.5\r\n";
    for (const std::string& original : {kRiserExample, sectionProject}) {
        ProjectData data;
        EditTexts edits{};
        ProjectDataTarget target(data, edits);
        OpenProjectFile(m_dir.write("in.zv", original), data, target);
        // Both page checks run between open and save, so whatever they do to the data must still
        // save to the same bytes.
        ASSERT_TRUE(CheckSystemPage(data, edits).passed());
        ASSERT_TRUE(CheckSectionPage(data, edits).passed());
        const std::string out = m_dir.file("out.zv");
        SaveProjectFile(out, data);
        EXPECT_EQ(readBytes(out), original);
    }
}

TEST_F(ProjectFileTest, CommaLocaleStillReadsAndWritesPoints)
{
    const test::LocaleGuard ru(test::kCommaLocale);
    // An assert rather than a skip, since without the comma locale the checks below would prove
    // nothing.
    ASSERT_TRUE(ru.ok()) << "the locale is needed (tools/install-deps makes it)";
    open(kRiserExample);
    EXPECT_EQ(edit(F::ExpansionCoef), "0.15");
    EXPECT_TRUE(CheckSectionPage(m_data, m_edits).passed());
    EXPECT_EQ(saved(m_data), kRiserExample);
}

struct BitmapNameCase {
    const char* name;
    std::string project;
    std::string bitmap;
};

class SheetBitmapNameTest : public ::testing::TestWithParam<BitmapNameCase> {};

// The cut counts characters and ignores what they are: riser.zv loses zv and gains bmp, while
// p.txt loses only xt and becomes p.tbmp. In the Cyrillic name the two letters take four bytes in
// UTF-8, so cutting two bytes would leave a letter behind.
TEST_P(SheetBitmapNameTest, DropsTwoCharactersAndAppendsBmp)
{
    EXPECT_EQ(SheetBitmapName(GetParam().project), GetParam().bitmap);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, SheetBitmapNameTest, ::testing::Values(
    BitmapNameCase{"ZvExtension",    "/home/u/riser.zv",     "/home/u/riser.bmp"},
    BitmapNameCase{"OtherExtension", "/home/u/p.txt",        "/home/u/p.tbmp"},
    BitmapNameCase{"UpperCase",      "P.ZV",                 "P.bmp"},
    BitmapNameCase{"CyrillicName",   "/home/u/стояк.зв",     "/home/u/стояк.bmp"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zorvik
