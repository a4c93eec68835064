// A save killed at any moment leaves the project file and its sheet bitmap each
// either as they were or as the save meant them to be, never anything between;
// what it leaves behind is never offered by the open dialog, and the next save
// from a new process succeeds. The saving processes are forked from a helper
// that has its libraries and sheets loaded already.

#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using zorvik::test::readBytes;
using zorvik::test::TempDir;

int killCount()
{
    if (const char* kills = std::getenv("ZORVIK_SAVE_KILLS"); kills && *kills)
        return std::atoi(kills);
#if defined(__SANITIZE_ADDRESS__)
    // A save of the sanitizer build takes several times as long.
    return 100;
#else
    return 500;
#endif
}

// A run of the helper: its process id and the ends of its standard input and output.
struct Helper {
    pid_t pid = -1;
    int input = -1;
    int output = -1;
};

Helper spawnHelper(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    std::string program = ZORVIK_SAVE_LOOP;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int toHelper[2];
    int fromHelper[2];
    if (::pipe2(toHelper, O_CLOEXEC) != 0 || ::pipe2(fromHelper, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toHelper[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromHelper[1], STDOUT_FILENO);
    Helper helper;
    if (posix_spawn(&helper.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        helper.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(toHelper[0]);
    ::close(fromHelper[1]);
    helper.input = toHelper[1];
    helper.output = fromHelper[0];
    return helper;
}

// Runs the helper to its end; its exit status and what it wrote.
std::pair<int, std::string> runHelper(const std::vector<std::string>& arguments)
{
    const Helper helper = spawnHelper(arguments);
    ::close(helper.input);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(helper.output, buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(helper.output);
    int status = 0;
    ::waitpid(helper.pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(runHelper({"prepare", dir()}).first, 0);
        QDir().mkpath(QString::fromStdString(work()));
        // The two versions of both files, as complete saves write them.
        for (const char* version : {"new", "old"}) {
            ASSERT_EQ(runHelper({"save", dir(), version}).first, 0) << version;
            m_versions.push_back({readBytes(project()), readBytes(bitmap())});
        }
        ASSERT_NE(m_versions[0].project, m_versions[1].project);
        ASSERT_NE(m_versions[0].bitmap, m_versions[1].bitmap);
    }

    struct Version {
        std::string project;
        std::string bitmap;
    };

    std::string dir() const { return m_dir.path().string(); }
    std::string work() const { return m_dir.file("work"); }
    std::string project() const { return work() + "/riser.zv"; }
    std::string bitmap() const { return work() + "/riser.bmp"; }

    // Which version (0 new, 1 old) a file's bytes are, or -1 for neither.
    int versionOf(const std::string& bytes, std::string Version::*file) const
    {
        for (std::size_t i = 0; i < m_versions.size(); ++i)
            if (bytes == m_versions[i].*file)
                return static_cast<int>(i);
        return -1;
    }

    TempDir m_dir{zorvik::test::memoryBackedFolder()};
    std::vector<Version> m_versions;
};

TEST_F(SaveCrashTest, AKilledSaveLeavesEachFileOldOrNew)
{
    const Helper server = spawnHelper({"serve", dir()});
    ASSERT_GT(server.pid, 0);
    FILE* replies = ::fdopen(server.output, "r");

    // How long one save takes in a process started the way the killed ones
    // are, whatever the processor or emulator: the median of a few.
    std::vector<long long> saveTimes;
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(::write(server.input, "t", 1), 1);
        char line[32] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, replies));
        saveTimes.push_back(std::atoll(line));
    }
    std::nth_element(saveTimes.begin(), saveTimes.begin() + 4, saveTimes.end());
    const long long saveTime = std::max(1LL, saveTimes[4]);

    // Each saving process first saves the version the files are not, and the
    // kill falls anywhere in its first two saves: the opening of the project
    // file, its lines, its rename, the bitmap.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<long long> delay(0, 2 * saveTime);
    const int kills = killCount();
    int seen[2][2] = {};
    int projectVersion = 1;
    for (int kill = 1; kill <= kills; ++kill) {
        ASSERT_EQ(::write(server.input, projectVersion == 1 ? "n" : "o", 1), 1);
        char line[32] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, replies));
        const pid_t saver = static_cast<pid_t>(std::atoi(line));
        ASSERT_GT(saver, 0) << line;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        ASSERT_TRUE(std::fgets(line, sizeof line, replies));
        ASSERT_STREQ(line, "killed\n") << "the saving process ended by itself at kill " << kill;

        projectVersion = versionOf(readBytes(project()), &Version::project);
        const int bitmapVersion = versionOf(readBytes(bitmap()), &Version::bitmap);
        ASSERT_NE(projectVersion, -1) << "kill " << kill << " left a project file of neither version";
        ASSERT_NE(bitmapVersion, -1) << "kill " << kill << " left a bitmap of neither version";
        ++seen[projectVersion][bitmapVersion];

        if (kill % 25 == 0 || kill == kills) {
            projectVersion = 0;
            ASSERT_EQ(runHelper({"save", dir(), "new"}).first, 0) << "the save after kill " << kill << " failed";
            ASSERT_EQ(readBytes(project()), m_versions[0].project);
            ASSERT_EQ(readBytes(bitmap()), m_versions[0].bitmap);
        }
    }
    ::close(server.input);
    std::fclose(replies);
    ::waitpid(server.pid, nullptr, 0);

    // What the kills left behind, listed as the open dialog lists project files:
    // by "*.zv" whatever the case, hidden files included.
    QDir folder(QString::fromStdString(work()));
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    const QStringList everything = folder.entryList();
    folder.setNameFilters({QStringLiteral("*.zv")});
    EXPECT_EQ(folder.entryList(), QStringList{QStringLiteral("riser.zv")})
        << "the open dialog would offer what a killed save left";
    std::printf("%d kills, median save %lld µs; project/bitmap new/new %d, new/old %d, old/new %d, old/old %d; "
                "%lld files left beside the two, e.g. %s\n",
                kills, saveTime, seen[0][0], seen[0][1], seen[1][0], seen[1][1],
                static_cast<long long>(everything.size()) - 2,
                qPrintable(everything.filter(QStringLiteral(".tmp")).mid(0, 1).join(QString()) + u' ' +
                           everything.filter(QStringLiteral("bmp.")).mid(0, 1).join(QString())));
    // Every combination a kill can leave was met: the kills fell all over the save.
    EXPECT_GT(seen[0][0] + seen[1][1], 0);
    EXPECT_GT(seen[0][1] + seen[1][0], 0);
}

} // namespace
