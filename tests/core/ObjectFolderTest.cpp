/*
 * Checks how a folder of project files becomes a sorted list of paths, and how one such path is
 * loaded into an album entry. The two steps fail differently: listing throws an ObjectFolderError,
 * while loading returns an entry that carries its own error text. The tests build their folders
 * from a worked example, so loaded results can be compared with known figures.
 */
#include "ObjectFolder.h"
#include "TempDir.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using test::TempDir;

class ObjectFolderTest : public ::testing::Test {
protected:
    // Strips the paths to file names for easy comparison, after checking that each starts with the
    // folder; rfind from position 0 is a starts-with test.
    std::vector<std::string> names(const std::vector<std::string>& paths) const
    {
        std::vector<std::string> found;
        for (const std::string& path : paths) {
            EXPECT_EQ(path.rfind(m_dir.path().string() + "/", 0), 0u) << path;
            found.push_back(std::filesystem::path(path).filename().string());
        }
        return found;
    }

    TempDir m_dir;
};

TEST_F(ObjectFolderTest, ListsTheProjectsInNaturalOrderAndNothingElse)
{
    // Latin names: the tests make their files through the C library, which on
    // Windows takes a name in the system's code page. The order of Cyrillic
    // names is NaturalOrderTest's.
    for (const char* name :
         {"St-10.zv", "St-2.zv", "uch-1.ZV", "st-1.zv", "notes.txt", "St-3.zv.bak", "zorvik-object.txt", "St-2.bmp"})
        m_dir.write(name, test::kRiserExample);
    std::filesystem::create_directory(m_dir.path() / "St-0.zv"); // a folder with a project's name
    std::filesystem::create_directory(m_dir.path() / "old");
    m_dir.write("old/St-4.zv", test::kRiserExample); // subfolders are not entered
    // Case is ignored in both the order and the extension, and digit runs compare as numbers: 2
    // comes before 10, though "10" sorts first as text.
    EXPECT_EQ(names(ListObjectProjects(m_dir.path().string())),
              (std::vector<std::string>{"st-1.zv", "St-2.zv", "St-10.zv", "uch-1.ZV"}));
}

TEST_F(ObjectFolderTest, AFolderWithoutProjectsGivesNoAlbum)
{
    EXPECT_THROW(ListObjectProjects(m_dir.path().string()), ObjectFolderError);
    // A folder holding just other files must fail like an empty one.
    m_dir.write("readme.txt", "no projects here");
    try {
        ListObjectProjects(m_dir.path().string());
        FAIL() << "a folder without projects was listed";
    } catch (const ObjectFolderError& error) {
        EXPECT_STREQ(error.what(), "в папке объекта нет файлов проектов (*.zv)");
    }
}

TEST_F(ObjectFolderTest, AFolderThatCannotBeReadSaysWhy)
{
    try {
        ListObjectProjects((m_dir.path() / "missing").string());
        FAIL() << "a missing folder was listed";
    } catch (const ObjectFolderError& error) {
        // The system's reason follows this prefix and differs between platforms, so the rest is
        // not compared.
        EXPECT_EQ(std::string(error.what()).rfind("папку объекта не прочитать: ", 0), 0u) << error.what();
    }
}

TEST_F(ObjectFolderTest, LoadsAProjectAsTheCliOpensChecksAndComputesIt)
{
    const AlbumProject riser = LoadAlbumProject(m_dir.write("St-1.zv", test::kRiserExample));
    EXPECT_TRUE(riser.computed) << riser.error;
    // The label is the file name without folder and extension.
    EXPECT_EQ(riser.label, "St-1");
    EXPECT_EQ(riser.data.FullSpanArm, 361);
    EXPECT_EQ(riser.data.PieceCount, 9);

    // No exception here: computed stays false and error says why, so a caller must check computed
    // before using the data.
    const AlbumProject missing = LoadAlbumProject((m_dir.path() / "St-2.zv").string());
    EXPECT_FALSE(missing.computed);
    EXPECT_EQ(missing.error, "File not found");

    // The first line is a valid flag; the second should be a number, and that is where reading
    // stops.
    const AlbumProject garbled = LoadAlbumProject(m_dir.write("St-3.zv", "TRUE\r\nabc\r\n"));
    EXPECT_FALSE(garbled.computed);
    EXPECT_EQ(garbled.error, "Invalid numeric input");
}

} // namespace
} // namespace zorvik
