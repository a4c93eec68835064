// A save killed at any moment leaves each file it writes (the project file and
// its sheet bitmap, or the object's card) either as it was or as the save meant
// it to be, never anything between; the card reads back as that version; what a
// save leaves behind is never offered as one of those files, and the next save
// from a new process succeeds. The saving processes are forked from a helper
// that has its libraries and sheets loaded already.

#include "ObjectCardFile.h"
#include "TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <ostream>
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

// What one save writes: its files in the work folder, and the pattern under
// which a dialog offers the first of them.
struct FileKind {
    const char* name;
    const char* helperKind;
    std::vector<std::string> files;
    const char* offeredAs;
};

void PrintTo(const FileKind& kind, std::ostream* out)
{
    *out << kind.name;
}

std::string kindName(const ::testing::TestParamInfo<FileKind>& info)
{
    return info.param.name;
}

const FileKind kFileKinds[] = {
    {"ProjectWithSheet", "project", {"riser.zv", "riser.bmp"}, "*.zv"},
    {"ObjectCard", "card", {std::string(zorvik::kObjectCardFileName)}, "*.txt"},
};

class SaveCrashTest : public ::testing::TestWithParam<FileKind> {
protected:
    void SetUp() override
    {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ASSERT_EQ(runHelper({"prepare", dir()}).first, 0);
        QDir().mkpath(QString::fromStdString(work()));
        // The two versions of the files, as complete saves write them.
        for (const char* version : {"new", "old"}) {
            ASSERT_EQ(runHelper({"save", kind().helperKind, dir(), version}).first, 0) << version;
            Version bytes;
            for (const std::string& file : kind().files)
                bytes.push_back(readBytes(path(file)));
            m_versions.push_back(bytes);
        }
        for (std::size_t i = 0; i < kind().files.size(); ++i)
            ASSERT_NE(m_versions[0][i], m_versions[1][i]) << kind().files[i];
    }

    // The bytes of each file of the kind.
    using Version = std::vector<std::string>;

    const FileKind& kind() const { return GetParam(); }
    std::string dir() const { return m_dir.path().string(); }
    std::string work() const { return m_dir.file("work"); }
    std::string path(const std::string& file) const { return work() + "/" + file; }

    // Which version (0 new, 1 old) the file's bytes are, or -1 for neither.
    int versionOf(std::size_t file) const
    {
        const std::string bytes = readBytes(path(kind().files[file]));
        for (std::size_t i = 0; i < m_versions.size(); ++i)
            if (bytes == m_versions[i][file])
                return static_cast<int>(i);
        return -1;
    }

    // The card as the album reads it is the version its bytes are.
    void expectCardReadsAs(int version, int kill) const
    {
        if (std::strcmp(kind().helperKind, "card") != 0)
            return;
        try {
            EXPECT_EQ(zorvik::ReadObjectCard(zorvik::ObjectCardPath(work())).text(), m_versions[version][0])
                << "kill " << kill;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "kill " << kill << " left a card that does not read: " << error.what();
        }
    }

    TempDir m_dir{zorvik::test::memoryBackedFolder()};
    std::vector<Version> m_versions;
};

TEST_P(SaveCrashTest, AKilledSaveLeavesEachFileOldOrNew)
{
    const Helper server = spawnHelper({"serve", kind().helperKind, dir()});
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
    // kill falls anywhere in its first two saves: the opening of the first
    // file, its lines, its rename, the files after it.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<long long> delay(0, 2 * saveTime);
    const int kills = killCount();
    const std::size_t fileCount = kind().files.size();
    // How often each combination of versions (a bit per file, set for the old)
    // was left, and how often each file was left in each version.
    std::vector<int> seen(std::size_t(1) << fileCount);
    std::vector<std::array<int, 2>> seenOfFile(fileCount);
    int firstVersion = 1;
    for (int kill = 1; kill <= kills; ++kill) {
        ASSERT_EQ(::write(server.input, firstVersion == 1 ? "n" : "o", 1), 1);
        char line[32] = {};
        ASSERT_TRUE(std::fgets(line, sizeof line, replies));
        const pid_t saver = static_cast<pid_t>(std::atoi(line));
        ASSERT_GT(saver, 0) << line;
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        ASSERT_TRUE(std::fgets(line, sizeof line, replies));
        ASSERT_STREQ(line, "killed\n") << "the saving process ended by itself at kill " << kill;

        std::size_t combination = 0;
        for (std::size_t file = 0; file < fileCount; ++file) {
            const int version = versionOf(file);
            ASSERT_NE(version, -1) << "kill " << kill << " left " << kind().files[file] << " of neither version";
            combination |= std::size_t(version) << file;
            ++seenOfFile[file][std::size_t(version)];
            if (file == 0) {
                firstVersion = version;
                expectCardReadsAs(version, kill);
            }
        }
        ++seen[combination];

        if (kill % 25 == 0 || kill == kills) {
            firstVersion = 0;
            ASSERT_EQ(runHelper({"save", kind().helperKind, dir(), "new"}).first, 0)
                << "the save after kill " << kill << " failed";
            for (std::size_t file = 0; file < fileCount; ++file)
                ASSERT_EQ(readBytes(path(kind().files[file])), m_versions[0][file]) << kind().files[file];
            expectCardReadsAs(0, kill);
        }
    }
    ::close(server.input);
    std::fclose(replies);
    ::waitpid(server.pid, nullptr, 0);

    // What the kills left behind, listed as a dialog lists the kind's first
    // file: by its pattern whatever the case, hidden files included.
    QDir folder(QString::fromStdString(work()));
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    const QStringList everything = folder.entryList();
    folder.setNameFilters({QString::fromLatin1(kind().offeredAs)});
    EXPECT_EQ(folder.entryList(), QStringList{QString::fromStdString(kind().files[0])})
        << "a dialog would offer what a killed save left";
    QStringList leftovers = everything;
    for (const std::string& file : kind().files)
        leftovers.removeAll(QString::fromStdString(file));
    std::printf("%d kills, median save %lld µs; left as (per file, n new, o old):", kills, saveTime);
    for (std::size_t combination = 0; combination < seen.size(); ++combination) {
        std::string versions;
        for (std::size_t file = 0; file < fileCount; ++file)
            versions += (combination >> file & 1) ? 'o' : 'n';
        std::printf(" %s %d", versions.c_str(), seen[combination]);
    }
    std::printf("; %lld files left beside, e.g. %s\n", static_cast<long long>(leftovers.size()),
                qPrintable(leftovers.mid(0, 2).join(u' ')));
    // The kills fell all over the save: before and after each file's replace,
    // and, where a save writes more than one file, between them.
    for (std::size_t file = 0; file < fileCount; ++file) {
        EXPECT_GT(seenOfFile[file][0], 0) << kind().files[file] << " was never left new";
        EXPECT_GT(seenOfFile[file][1], 0) << kind().files[file] << " was never left old";
    }
    if (fileCount > 1) {
        EXPECT_GT(kills - seen.front() - seen.back(), 0) << "no kill fell between the files";
    }
}

INSTANTIATE_TEST_SUITE_P(FileKinds, SaveCrashTest, ::testing::ValuesIn(kFileKinds), kindName);

} // namespace
