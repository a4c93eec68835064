/*
 * Checks which lines a text file gets, how lines and numbers are read back, and which code and
 * text a failure carries. A written file replaces the earlier one only on close(), so the tests
 * look at the folder before and after that call. The reading tables follow the first read with
 * another, which shows where the reader stopped. Failures come from real paths and from using up
 * the file descriptors, or are mapped straight from errno values.
 */
#include "TextLineFile.h"
#include "NumberText.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <vector>

namespace zorvik {
namespace {

using test::readBytes;
using test::TempDir;

class TextLineFileTest : public ::testing::Test {
protected:
    TextLineFile reader(const std::string& bytes) { return TextLineFile::openForReading(m_dir.write("in.txt", bytes)); }

    TempDir m_dir;
};

TEST_F(TextLineFileTest, WritesFlagAndTextLinesWithCrLf)
{
    const std::string path = m_dir.file("out.txt");
    TextLineFile file = TextLineFile::openForWriting(path);
    file.WriteFlagLine(true);
    file.WriteTextLine("1500");
    file.WriteFlagLine(false);
    // The lines reach the final name only here; without close() there would be no out.txt to read.
    file.close();
    EXPECT_EQ(readBytes(path), "TRUE\r\n1500\r\nFALSE\r\n");
}

TEST_F(TextLineFileTest, ReplacesTheFileOnlyWhenComplete)
{
    const std::string path = m_dir.write("p.zv", "old project\r\n");
    {
        TextLineFile file = TextLineFile::openForWriting(path);
        file.WriteTextLine("new");
        // Until close() the previous file is untouched.
        EXPECT_EQ(readBytes(path), "old project\r\n");
        // Dropped without close(), as when a later step fails: nothing changes.
    }
    EXPECT_EQ(readBytes(path), "old project\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1)
        << "no temporary file may be left behind";

    TextLineFile file = TextLineFile::openForWriting(path);
    file.WriteTextLine("new");
    file.close();
    EXPECT_EQ(readBytes(path), "new\r\n");
}

// Windows replaces a link as a file; making one needs rights users lack.
#ifndef _WIN32
TEST_F(TextLineFileTest, WritingThroughALinkReplacesItsTarget)
{
    const std::string target = m_dir.write("real.zv", "old\r\n");
    const std::string link = m_dir.file("link.zv");
    std::filesystem::create_symlink(target, link);
    TextLineFile file = TextLineFile::openForWriting(link);
    file.WriteTextLine("new");
    file.close();
    // Renaming the finished file onto the link's own name would turn the link into a plain file
    // and leave real.zv old, so both are checked.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new\r\n");
}
#endif

struct LineCase {
    const char* name;
    std::string bytes;
    // A list may stop before the file does, and its trailing empty strings read past the end on
    // purpose.
    std::vector<std::string> lines; // what successive ReadTextLine calls give
};

class ReadTextLineTest : public TextLineFileTest, public ::testing::WithParamInterface<LineCase> {};

// LF ends a line and a CR is dropped even in mid-line, so TR, CR, UE reads as TRUE. Byte 0x1a ends
// the file even within a line: TR, 0x1a, UE gives TR, then an empty string. At the end
// ReadTextLine returns an empty string instead of raising an error, so a caller cannot tell the
// end from an empty line.
TEST_P(ReadTextLineTest, SplitsLines)
{
    TextLineFile file = reader(GetParam().bytes);
    for (const std::string& expected : GetParam().lines)
        EXPECT_EQ(file.ReadTextLine(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, ReadTextLineTest, ::testing::Values(
    LineCase{"CrLf",            "TRUE\r\nX",        {"TRUE", "X", ""}},
    LineCase{"LfOnly",          "TRUE\nX",          {"TRUE", "X"}},
    LineCase{"EndOfFile",       "TRUE",             {"TRUE", "", ""}},
    LineCase{"EmptyFile",       "",                 {"", ""}},
    LineCase{"LoneCrIgnored",   "TR\rUE\r\nX",      {"TRUE", "X"}},
    LineCase{"CtrlZEndsFile",   "TRUE\r\n\x1aX\r\n", {"TRUE", "", ""}},
    LineCase{"CtrlZMidLine",    "TR\x1aUE",         {"TR", ""}},
    LineCase{"TrailingBlank",   "TRUE \r\n",        {"TRUE "}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct NumberCase {
    const char* name;
    std::string bytes;
    Extended first;
    std::string restOfFile; // the next ReadTextLine after the number
};

class ReadNumberLineTest : public TextLineFileTest, public ::testing::WithParamInterface<NumberCase> {};

// Blanks, control characters and line ends before the word are skipped, so an empty line does not
// count as 0; only running into the end of the file does. The rest of the word's line is dropped:
// 1500 1600 gives 1500, and the next read starts on the following line. Of a long word 64
// characters are kept, so 64 ones followed by x still parse, where the x would otherwise make the
// word invalid.
TEST_P(ReadNumberLineTest, ReadsOneWordAndSkipsItsLine)
{
    TextLineFile file = reader(GetParam().bytes);
    EXPECT_EQ(file.ReadNumberLine(), GetParam().first);
    EXPECT_EQ(file.ReadTextLine(), GetParam().restOfFile);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numbers, ReadNumberLineTest, ::testing::Values(
    NumberCase{"Blanks",            "   1500   \r\nnext",  1500,  "next"},
    NumberCase{"SecondWordSkipped", "1500 1600\r\nnext",   1500,  "next"},
    NumberCase{"EmptyLineCrossed",  "\r\n1500\r\nnext",    1500,  "next"},
    NumberCase{"TabsAndControls",   "\t\x01 7\r\nnext",    7,     "next"},
    NumberCase{"Exponent",          "1.5E3\r\n",           1500,  ""},
    NumberCase{"LeadingPoint",      ".5\r\n",              0.5L,  ""},
    NumberCase{"EndOfFile",         "",                    0,     ""},
    NumberCase{"OnlyBlankLines",    "  \r\n \r\n",         0,     ""},
    NumberCase{"NoLineEnd",         "42",                  42,    ""},
    NumberCase{"LongWordCut",       std::string(64, '1') + "x rest\r\nnext",
                                    ParseNumber(std::string(64, '1')).value, "next"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(TextLineFileTest, WordThatIsNotANumberRaisesInvalidNumericInputAfterSkippingItsLine)
{
    TextLineFile file = reader("1,5\r\n2\r\n");
    try {
        file.ReadNumberLine();
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), 106);
        EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
    // The bad line was consumed before the error was raised, so the reader now stands at 2 and not
    // at the rest of 1,5.
    EXPECT_EQ(file.ReadNumberLine(), 2);
}

TEST_F(TextLineFileTest, NumberBeyondExtendedRangeOverflows)
{
    // 1e5000 is beyond even an 80-bit long double, which ends near 1.2e4932.
    TextLineFile file = reader("1e5000\r\n");
    EXPECT_THROW(file.ReadNumberLine(), FloatOverflowError);
}

struct OpenFailure {
    const char* name;
    bool reading;
    std::string relativePath; // inside the test folder
    int code;
    const char* text;
};

class OpenFailureTest : public TextLineFileTest, public ::testing::WithParamInterface<OpenFailure> {};

// The code depends on which part of the path is wrong: a missing file in an existing folder gives
// 2, a missing folder 3, and a folder in place of a file 5. A trailing slash leaves no file name,
// so writing to folder/ gives 3 where folder gives 5.
TEST_P(OpenFailureTest, RaisesTheMatchingCodeAndText)
{
    std::filesystem::create_directory(m_dir.path() / "folder");
    const OpenFailure& c = GetParam();
#ifdef __EMSCRIPTEN__
    if (c.relativePath.size() > 255)
        GTEST_SKIP() << "emscripten's file layer reports a name too long for the system as missing";
#endif
    const std::string path = m_dir.file(c.relativePath);
    try {
        if (c.reading)
            TextLineFile::openForReading(path);
        else
            TextLineFile::openForWriting(path);
        FAIL() << "no error raised";
    } catch (const FileIoError& e) {
        EXPECT_EQ(e.code(), c.code);
        EXPECT_STREQ(e.what(), c.text);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Open, OpenFailureTest, ::testing::Values(
    OpenFailure{"MissingFile",           true,  "none.zv",          2, "File not found"},
    OpenFailure{"MissingFolderReading",  true,  "none/p.zv",        3, "Invalid filename"},
    OpenFailure{"MissingFolderWriting",  false, "none/p.zv",        3, "Invalid filename"},
    OpenFailure{"FolderAsFileReading",   true,  "folder",           5, "File access denied"},
    OpenFailure{"FolderAsFileWriting",   false, "folder",           5, "File access denied"},
    OpenFailure{"NameEndsWithSlash",     false, "folder/",          3, "Invalid filename"},
    OpenFailure{"NameTooLong",           true,  std::string(300, 'a'), 3, "Invalid filename"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

#ifdef _WIN32
// clang-format off
INSTANTIATE_TEST_SUITE_P(WindowsPaths, OpenFailureTest, ::testing::Values(
    OpenFailure{"NameEndsWithBackslash",       false, "folder\\",        3, "Invalid filename"},
    OpenFailure{"MissingFileBehindBackslash",  true,  "folder\\none.zv", 2, "File not found"},
    OpenFailure{"MissingFolderBackslash",      true,  "none\\p.zv",      3, "Invalid filename"},
    OpenFailure{"MissingFolderBackslashWrite", false, "none\\p.zv",      3, "Invalid filename"},
    OpenFailure{"CharacterNoNameMayHold",      false, "p?.zv",           3, "Invalid filename"},
    OpenFailure{"NameTooLongWriting",          false, std::string(300, 'a'), 3, "Invalid filename"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on
#endif

// EACCES and EPERM share code 5 and ENOSPC becomes 101, while EIO and EBUSY have no text of their
// own and come out as "I/O error" plus the number.
TEST(FileIoError, MapsSystemErrors)
{
    struct Row {
        int error;
        int code;
        const char* text;
    };
    for (const Row& row : {Row{EMFILE, 4, "Too many open files"}, Row{EACCES, 5, "File access denied"},
                           Row{EPERM, 5, "File access denied"}, Row{ENOSPC, 101, "Disk full"},
                           Row{EIO, EIO, nullptr}, Row{EBUSY, EBUSY, nullptr}}) {
        const FileIoError e = FileIoError::fromErrno(row.error, "/tmp/x", false);
        // Any other error keeps the system's own number, which differs between
        // C libraries (EIO is 5 on Linux, 29 in WebAssembly's).
        const std::string text = row.text ? row.text : "I/O error " + std::to_string(row.error);
        EXPECT_EQ(e.code(), row.code) << text;
        // The expected side is a std::string, so this compares contents, not pointers.
        EXPECT_EQ(e.what(), text);
    }
}

TEST_F(TextLineFileTest, TooManyOpenFilesIsReported)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' runtime checks memory through a pipe; with no descriptor
    // left it reports every object as invalid.
    GTEST_SKIP() << "the sanitizer runtime needs file descriptors of its own";
#endif
    // Written while descriptors are still free, since creating the file needs one too.
    const std::string path = m_dir.write("p.zv", "TRUE\r\n");
#if defined(_WIN32)
    // The C runtime's table holds 2048 descriptors; no limit can be lowered.
    const int attempts = 4096;
#elif defined(__EMSCRIPTEN__)
    // emscripten's file table holds 4096 descriptors, whatever the limits say.
    const int attempts = 8192;
#else
    // Twice the limit set below, so the loop must run out of descriptors before it ends.
    const int attempts = 128;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Copying keeps the hard limit as it was, so the soft one can be raised again without special
    // rights.
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
#endif
    // Holds the readers open; a temporary would give its descriptor back at each turn and the
    // limit would never be met.
    std::vector<TextLineFile> open;
    bool raised = false;
    try {
        for (int i = 0; i < attempts; ++i)
            open.push_back(TextLineFile::openForReading(path));
    } catch (const FileIoError& e) {
        // Only noted here and asserted last, after the descriptors and the limit have been given
        // back.
        raised = true;
        EXPECT_EQ(e.code(), 4);
        EXPECT_STREQ(e.what(), "Too many open files");
    }
    // Frees the descriptors that later steps need, such as listing the test folder to remove it.
    open.clear();
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    ::setrlimit(RLIMIT_NOFILE, &saved);
#endif
    EXPECT_TRUE(raised);
}

} // namespace
} // namespace zorvik
