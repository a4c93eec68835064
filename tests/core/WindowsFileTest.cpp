// What only Windows can get wrong in the file layer: both separators, the
// system's replace call and what makes it fail, and the bytes of a text file
// written on a system whose C library turns "\n" into "\r\n". The failures of
// paths with backslashes are rows of TextLineFileTest's table.
#include "FileIoError.h"
#include "ProjectFile.h"
#include "TempDir.h"
#include "TextLineFile.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <windows.h>

namespace zorvik {
namespace {

using test::kRiserExample;
using test::readBytes;
using test::riserExample;
using test::TempDir;

const std::string kOldProject = "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n3000\r\n0\r\n0\r\n0\r\n";

std::size_t entriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

struct SeparatorCase {
    const char* name;
    const char* saveAs; // inside the test folder, which holds the folder "sub"
    const char* openAs;
};

class SeparatorTest : public ::testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorTest, SavesAndOpensWithEitherSeparator)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    const std::string folder = dir.path().string();
    SaveProjectFile(folder + GetParam().saveAs, riserExample());
    EXPECT_EQ(readBytes((dir.path() / "sub" / "p.zv").string()), kRiserExample);
    // The temporary file went into the same folder, and is gone.
    EXPECT_EQ(entriesIn(dir.path() / "sub"), 1u);

    ProjectData data;
    EditTexts edits{};
    ProjectDataTarget target{data, edits};
    OpenProjectFile(folder + GetParam().openAs, data, target);
    EXPECT_TRUE(data.RiserMode);
    EXPECT_EQ(edits[indexOf(InputField::HeaterHeight)], "0.5");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, SeparatorTest, ::testing::Values(
    SeparatorCase{"Backslashes",   "\\sub\\p.zv",      "\\sub\\p.zv"},
    SeparatorCase{"Slashes",       "/sub/p.zv",        "\\sub\\p.zv"},
    SeparatorCase{"Mixed",         "/sub\\p.zv",       "\\sub/p.zv"},
    SeparatorCase{"DotDot",        "\\sub\\..\\sub\\p.zv", "/sub/p.zv"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

class ReplaceTest : public ::testing::Test {
protected:
    std::wstring widePath() const { return (m_dir.path() / "p.zv").wstring(); }

    TempDir m_dir;
    std::string m_path = m_dir.write("p.zv", kOldProject);
};

// rename() cannot replace a file on Windows: saving over a project failed
// with "I/O error 17". And without binary mode every line ended in "\r\r\n".
TEST_F(ReplaceTest, SavingOverAnExistingProjectReplacesIt)
{
    SaveProjectFile(m_path, riserExample());
    const std::string bytes = readBytes(m_path);
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(bytes, kRiserExample);
    EXPECT_EQ(entriesIn(m_dir.path()), 1u);
}

// Another program holding the project open without letting it be deleted
// makes the replace itself fail: the previous file stays whole.
TEST_F(ReplaceTest, FailedReplaceLeavesThePreviousFile)
{
    const HANDLE other = ::CreateFileW(widePath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    TextLineFile file = TextLineFile::openForWriting(m_path);
    file.WriteTextLine("new");
    try {
        file.close();
        ADD_FAILURE() << "the replace succeeded";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    ::CloseHandle(other);
    EXPECT_EQ(readBytes(m_path), kOldProject);
    EXPECT_EQ(entriesIn(m_dir.path()), 1u) << "no temporary file may be left behind";
}

TEST_F(ReplaceTest, ReadOnlyProjectIsRefusedAndKept)
{
    ASSERT_TRUE(::SetFileAttributesW(widePath().c_str(), FILE_ATTRIBUTE_READONLY));
    try {
        SaveProjectFile(m_path, riserExample());
        ADD_FAILURE() << "a read-only project was replaced";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), 5);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    ::SetFileAttributesW(widePath().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(readBytes(m_path), kOldProject);
    EXPECT_EQ(entriesIn(m_dir.path()), 1u);
}

} // namespace
} // namespace zorvik
