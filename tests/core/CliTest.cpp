/*
 * Drives the command line in process: run() hands the arguments to RunCli with two string streams
 * and gathers the status and both outputs for the tests to compare. The calc command is checked on
 * example projects and on small files written to a temporary folder, resave by the bytes it
 * writes, and the rest covers usage, help and version. The status tells the outcomes apart: 0 for
 * success, 1 when a file could not be processed, 2 for wrong usage.
 */
#include "Cli.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace zorvik {
namespace {

using test::readBytes;
using test::TempDir;

// Builds the path of an example project from the ZORVIK_SOURCE_DIR environment variable. Without
// it the path starts at the current folder, so the tests then have to run from the source root.
std::string example(const char* name)
{
    const char* source = std::getenv("ZORVIK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/examples/" + name;
}

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun run(std::vector<std::string> args)
{
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Cli, CalcPrintsInputsAndRiserResults)
{
    const CliRun r = run({"calc", example("riser.zv")});
    EXPECT_EQ(r.status, 0) << r.err;
    // 0.15 * (90 - 10) * (3 - 0.5) / 2 is 15 on paper, but 0.15 is stored a little low, so the cut
    // gives 14; the arm 15 * sqrt(20 * 14) = 250.998 is then cut to 250.
    EXPECT_EQ(r.out, "mode=riser\nSectionLength=0\nExpansionCoef=0.15\nOuterDiameter=20\nMountTemp=10\n"
                     "FluidTemp=90\nCompensatorCount=0\nFloorHeight=3\nFloorCount=5\nHeaterHeight=0.5\n"
                     "PieceCount=9\nHalfSpanElongation=14\nHalfSpanArm=250\nFullSpanElongation=29\n"
                     "FullSpanArm=361\nHalfSpanLength=1.25\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, CalcPrintsSectionResultsAndMarksEachFile)
{
    const CliRun r = run({"calc", example("section.zv"), example("riser.zv")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The search starts at 1 to step over the header at position 0 and end the piece just before
    // the second file's header. With a single file no header is printed, as the test above shows.
    EXPECT_EQ(r.out.substr(0, r.out.find("file=", 1)),
              "file=" + example("section.zv") +
                  "\nmode=section\nSectionLength=20\nExpansionCoef=0.15\nOuterDiameter=32\nMountTemp=15\n"
                  "FluidTemp=70\nCompensatorCount=3\nFloorHeight=0\nFloorCount=0\nHeaterHeight=0\n"
                  "SpanLength=6.67\nSpanElongation=55\nSpanHalfArm=444\nElongationWithMargin=205\nSpanArm=629\n");
    EXPECT_NE(r.out.find("file=" + example("riser.zv") + "\nmode=riser\n"), std::string::npos);
}

struct FailureCase {
    const char* name;
    // A mode line, then the numbers in thousandths: 150 is 0.15, and 1000 is a floor height of 1,
    // under the minimum of 1.5. Unlike an edit, the file takes no decimal comma, so 0,15 is an
    // invalid number.
    std::string file;
    std::string err;
};

class CliFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CliFailureTest, ReportsOnStandardErrorAndFails)
{
    TempDir dir;
    const std::string path = dir.write("p.zv", GetParam().file);
    const CliRun r = run({"calc", path});
    EXPECT_EQ(r.status, 1);
    // A failing file leaves standard output empty: its inputs are not printed ahead of a
    // calculation that then stops.
    EXPECT_EQ(r.out, "");
    // Each line names the file it is about.
    EXPECT_EQ(r.err, "zorvik-cli: " + path + ": " + GetParam().err);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Failures, CliFailureTest, ::testing::Values(
    FailureCase{"FloorTooLow",  "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n1000\r\n5000\r\n500\r\n",
                "Высота этажа: Число меньше минимально допустимого значения.\n"},
    FailureCase{"ColdFluid",    "TRUE\r\n0\r\n150\r\n20000\r\n20000\r\n10000\r\n0\r\n3000\r\n5000\r\n500\r\n",
                "Invalid floating point operation\n"},
    FailureCase{"BadNumber",    "TRUE\r\n0\r\n0,15\r\n", "Invalid numeric input\n"},
    // Neither mode: nothing on the system page is checked, and the section
    // branch divides by the zero count the file holds.
    FailureCase{"NoModeZeroCount", "none\r\n20000\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n",
                "Floating point division by zero\n"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Cli, NoModeComputesTheSection)
{
    TempDir dir;
    // The first line names no known mode, and the numbers may end after the compensator count,
    // since the section branch needs no more. The inputs equal those of section.zv, hence the same
    // 629.
    const CliRun r = run({"calc", dir.write("p.zv", "x\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n3000\r\n")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 10), "mode=none\n");
    EXPECT_NE(r.out.find("\nSpanArm=629\n"), std::string::npos);
}

TEST(Cli, SeveralFilesFailIfAnyFails)
{
    TempDir dir;
    // The good file stands between two missing ones, so the run has to go on past a failure and
    // still end with status 1.
    const CliRun r = run({"calc", dir.file("missing.zv"), example("riser.zv"), dir.file("lost.zv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("mode=riser"), std::string::npos);
    EXPECT_EQ(r.err, "zorvik-cli: " + dir.file("missing.zv") + ": File not found\nzorvik-cli: " + dir.file("lost.zv") +
                         ": File not found\n");
}

TEST(Cli, ResaveWritesWhatTheWindowWouldSave)
{
    TempDir dir;
    const std::string out = dir.file("copy.zv");
    // The input has bare line feeds, 150.0, 2e4, an empty line, leading blanks and trailing text.
    // It still reads as the values of riser.zv, and saving writes them in one standard form, so
    // the copy matches that file byte for byte.
    const CliRun r =
        run({"resave", dir.write("in.zv", "TRUE\n0\n150.0\n2e4\n10000\n90000\n\n  0\n3000\n5000\n500 extra\n"), out});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes(out), readBytes(example("riser.zv")));
}

TEST(Cli, ResaveOfABadFileWritesNothing)
{
    TempDir dir;
    const std::string out = dir.file("copy.zv");
    const std::string in = dir.write("in.zv", "TRUE\r\nabc\r\n");
    const CliRun r = run({"resave", in, out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zorvik-cli: " + in + ": Invalid numeric input\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Cli, ResaveIntoAMissingFolderNamesTheFileItCouldNotWrite)
{
    TempDir dir;
    const std::string out = dir.file("no such folder/copy.zv");
    const CliRun r = run({"resave", example("riser.zv"), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zorvik-cli: " + out + ": the folder " + dir.file("no such folder") +
                         " does not exist; nothing written\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* problem; // the first line's words after "zorvik-cli: "
};

class CliUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageTest, WrongUsageExitsWithTwo)
{
    const CliRun r = run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("zorvik-cli: ") + GetParam().problem);
    // The usage text follows the problem on standard error, whereas --help sends it to standard
    // output.
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
    EXPECT_EQ(r.out, "");
}

// An option no command takes is wrong usage wherever it stands, not a file
// that cannot be found.
INSTANTIATE_TEST_SUITE_P(
    Usage, CliUsageTest,
    ::testing::Values(UsageCase{"Nothing", {}, "no command given"},
                      UsageCase{"UnknownCommand", {"compute"}, "unknown command 'compute'"},
                      UsageCase{"CalcWithoutFiles", {"calc"}, "calc needs at least one project file"},
                      UsageCase{"ResaveOneFile", {"resave", "a.zv"}, "resave needs exactly two files: IN.zv OUT.zv"},
                      UsageCase{"CalcOptionFirst", {"calc", "--foo", "a.zv"}, "calc unknown option '--foo'"},
                      UsageCase{"CalcOptionAfterFiles", {"calc", "a.zv", "b.zv", "-x"}, "calc unknown option '-x'"},
                      UsageCase{"ResaveOption", {"resave", "a.zv", "b.zv", "--force"},
                                "resave unknown option '--force'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cli, HelpGoesToStandardOutput)
{
    const CliRun r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("zorvik-cli calc FILE.zv"), std::string::npos);
}

// help2man reads the first line as the program's name and version and the rest
// as the copyright part of the manual page.
TEST(Cli, VersionGoesToStandardOutput)
{
    const CliRun r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string first = r.out.substr(0, r.out.find('\n'));
    // regex_match has to cover the whole line, so anything after the three numbers fails the test.
    EXPECT_TRUE(std::regex_match(first, std::regex(R"(zorvik-cli [0-9]+\.[0-9]+\.[0-9]+)"))) << first;
    EXPECT_NE(r.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos) << r.out;
}

} // namespace
} // namespace zorvik
