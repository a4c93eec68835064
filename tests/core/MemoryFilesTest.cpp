// The project file's code over files held in memory, as the web page's core
// runs it: the same bytes and the same error texts as on disk.

#include "FileIoError.h"
#include "MemoryFiles.h"
#include "PlatformFile.h"
#include "ProjectFile.h"
#include "TextLineFile.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvik {
namespace {

using platform::putMemoryFile;
using platform::takeMemoryFile;

class MemoryFilesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Each case starts with an empty folder.
        std::vector<std::string> names;
        ASSERT_EQ(platform::listFiles("/", names), 0);
        for (const std::string& name : names)
            platform::removeFile("/" + name);
    }

    static std::vector<std::string> folder()
    {
        std::vector<std::string> names;
        EXPECT_EQ(platform::listFiles("/", names), 0);
        return names;
    }

    static std::string taken(const std::string& path)
    {
        std::string bytes;
        EXPECT_TRUE(takeMemoryFile(path, bytes)) << path << " is not there";
        return bytes;
    }
};

TEST_F(MemoryFilesTest, SavedProjectOpensAndSavesAgainByteForByte)
{
    SaveProjectFile("/p.zv", test::riserExample());
    const std::string bytes = taken("/p.zv");
    EXPECT_EQ(bytes, test::kRiserExample);

    putMemoryFile("/in.zv", bytes);
    ProjectData data;
    EditTexts edits{};
    ProjectDataTarget target(data, edits);
    OpenProjectFile("/in.zv", data, target);
    SaveProjectFile("/out.zv", data);
    EXPECT_EQ(taken("/out.zv"), test::kRiserExample);
}

TEST_F(MemoryFilesTest, SaveReplacesTheFileAndLeavesNoTemporaryBehind)
{
    putMemoryFile("/p.zv", "something older and longer than the new file\r\n");
    SaveProjectFile("/p.zv", test::riserExample());
    EXPECT_EQ(folder(), std::vector<std::string>{"p.zv"});
    EXPECT_EQ(taken("/p.zv"), test::kRiserExample);
    EXPECT_TRUE(folder().empty());
}

TEST_F(MemoryFilesTest, TakingAMissingFileGivesNothing)
{
    std::string bytes = "left over";
    EXPECT_FALSE(takeMemoryFile("/none.zv", bytes));
    EXPECT_EQ(bytes, "");
}

struct MemoryFailure {
    const char* name;
    bool reading;
    const char* path;
    int code;
    const char* text;
};

class MemoryFailureTest : public MemoryFilesTest, public ::testing::WithParamInterface<MemoryFailure> {};

// The texts a file on disk gives for the same faults.
TEST_P(MemoryFailureTest, RaisesTheTextADiskGives)
{
    putMemoryFile("/p.zv", test::kRiserExample);
    const MemoryFailure& c = GetParam();
    try {
        if (c.reading)
            TextLineFile::openForReading(c.path);
        else
            TextLineFile::openForWriting(c.path);
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), c.code);
        EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(folder(), std::vector<std::string>{"p.zv"});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Open, MemoryFailureTest, ::testing::Values(
    MemoryFailure{"MissingFile",          true,  "/none.zv",   2, "File not found"},
    MemoryFailure{"MissingFolderReading", true,  "/none/p.zv", 3, "Invalid filename"},
    MemoryFailure{"MissingFolderWriting", false, "/none/p.zv", 3, "Invalid filename"},
    MemoryFailure{"FileAsFolder",         true,  "/p.zv/x.zv", 3, "Invalid filename"},
    MemoryFailure{"FolderAsFileReading",  true,  "/",          5, "File access denied"},
    MemoryFailure{"NameEndsWithSlash",    false, "/p.zv/",     3, "Invalid filename"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace zorvik
