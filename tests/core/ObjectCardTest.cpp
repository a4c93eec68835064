/*
 * Checks a small text card of key=value lines that people may also edit by hand. Parsing must find
 * the known fields yet keep the rest of the text, so that writing back changes nothing but edited
 * values. The first tests work on strings in memory, a table of damaged texts fixes the error
 * messages, and the last group repeats the main promises through real files in a temporary folder.
 * One hand-edited sample, with mixed line ends and stray blanks, feeds most of the tests.
 */
#include "ObjectCard.h"
#include "FileIoError.h"
#include "ObjectCardFile.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zorvik {
namespace {

using test::readBytes;
using test::TempDir;

// A card as a person leaves it after editing by hand: a remark, a blank line,
// keys in other case and with blanks, a key ZORVIK does not know, LF and CR LF
// line ends mixed, and no end after the last line.
const std::string kHandEdited = "# Дом на Лесной\r\n"
                                "\r\n"
                                "Объект = Жилой дом, ул. Лесная, 5\r\n"
                                "шифр=2026-17-ОВ\n"
                                "заказчик=ООО «Тепло»\r\n"
                                "  разработал =\tИванов И. И.  \r\n"
                                "; проверил не назначен\r\n"
                                "дата=18.12.2026";

// Keys match whatever their case and surrounding blanks, and the unknown "заказчик" is passed over
// without an error.
TEST(ObjectCard, ReadsTheFieldsOfAHandEditedCard)
{
    const ObjectCard card = ObjectCard::Parse(kHandEdited);
    EXPECT_EQ(card.value(CardField::Name), "Жилой дом, ул. Лесная, 5");
    EXPECT_EQ(card.value(CardField::Code), "2026-17-ОВ");
    EXPECT_EQ(card.value(CardField::MadeBy), "Иванов И. И.");
    // The word appears in the sample just once, in a remark that starts with ';', so the field
    // counts as absent and reads as empty.
    EXPECT_EQ(card.value(CardField::CheckedBy), "");
    EXPECT_EQ(card.value(CardField::Date), "18.12.2026");
}

TEST(ObjectCard, GivesBackAnUneditedCardByteForByte)
{
    // Beside the sample: the same with a byte order mark, no text at all, blank lines alone, and
    // the text of a new card.
    for (const std::string& text :
         {kHandEdited, "\xEF\xBB\xBF" + kHandEdited, std::string(), std::string("\n\n"), ObjectCard().text()}) {
        ObjectCard card = ObjectCard::Parse(text);
        // Setting a field to the value it has is no edit.
        card.setValue(CardField::Code, std::string(card.value(CardField::Code)) + " ");
        // Where the text has no code line, the " " set above trims to the empty value the card
        // already reports, so no line may be added either.
        EXPECT_EQ(card.text(), text);
    }
}

TEST(ObjectCard, AnEditChangesOnlyItsValue)
{
    ObjectCard card = ObjectCard::Parse(kHandEdited);
    card.setValue(CardField::MadeBy, "Сидоров С. С.");
    // Blanks and line ends around a new value are trimmed; kept, this CR LF would split the line
    // in two.
    card.setValue(CardField::Code, " 2026-18-ОВ\r\n");
    std::string expected = kHandEdited;
    // The two blanks after the old name go with it, while the blanks before the key and the tab
    // after '=' stay.
    expected.replace(expected.find("Иванов И. И.  "), std::string("Иванов И. И.  ").size(), "Сидоров С. С.");
    expected.replace(expected.find("2026-17-ОВ"), std::string("2026-17-ОВ").size(), "2026-18-ОВ");
    EXPECT_EQ(card.text(), expected);
    EXPECT_EQ(ObjectCard::Parse(card.text()).value(CardField::Code), "2026-18-ОВ");
}

TEST(ObjectCard, AMissingFieldGetsALineWithTheCardsLineEnd)
{
    ObjectCard card = ObjectCard::Parse(kHandEdited);
    // A line break inside a value becomes a blank, as the rest would otherwise read as a line of
    // its own. The sample's last line has no end, so it gets one before the new line.
    card.setValue(CardField::CheckedBy, "Петров\nП. П.");
    EXPECT_EQ(card.text(), kHandEdited + "\r\nпроверил=Петров П. П.\r\n");

    // A card with LF ends keeps them: the added line does not bring in CR LF.
    ObjectCard lfCard = ObjectCard::Parse("шифр=1\n");
    lfCard.setValue(CardField::Date, "01.02.2027");
    EXPECT_EQ(lfCard.text(), "шифр=1\nдата=01.02.2027\n");
}

TEST(ObjectCard, ANewCardNamesEveryFieldAndReadsBackEmpty)
{
    const ObjectCard fresh;
    const ObjectCard read = ObjectCard::Parse(fresh.text());
    for (CardField field :
         {CardField::Name, CardField::Code, CardField::MadeBy, CardField::CheckedBy, CardField::Date}) {
        // Finding the key directly followed by "=" and the line end shows both that the line
        // exists and that its value is empty.
        EXPECT_NE(fresh.text().find(std::string(CardKey(field)) + "=\r\n"), std::string::npos) << CardKey(field);
        EXPECT_EQ(read.value(field), "");
    }
}

struct DamagedCase {
    const char* name;
    std::string text;
    // Counts from 1, blank lines and remarks included; 0 means the error concerns the card as a
    // whole, as with its size.
    std::size_t line;
    std::string message;
};

class DamagedCardTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedCardTest, NamesTheLineAndWhatIsWrong)
{
    const DamagedCase& c = GetParam();
    try {
        ObjectCard::Parse(c.text);
        FAIL() << "read without an error";
    } catch (const ObjectCardError& error) {
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(std::string(error.what()), c.message);
    }
}

// Several inputs are built so that one fault alone can show. The oversized card is all '#', a
// remark of one byte too many. C0 AF is a two-byte form of '/', which UTF-8 forbids. The NUL is
// joined in as a std::string, since a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    ObjectCard, DamagedCardTest,
    ::testing::Values(
        DamagedCase{"NoEqualsSign", "объект=Дом\r\n\r\nшифр 2026\r\n", 3,
                    "строка 3: нет знака «=» между именем и значением: «шифр 2026»"},
        DamagedCase{"NoKey", "# карточка\n = Дом\n", 2, "строка 2: нет имени перед знаком «=»"},
        DamagedCase{"KeyTwice", "шифр=1\nобъект=Дом\nШифр=2\n", 3, "строка 3: «шифр» уже задан в строке 1"},
        DamagedCase{"NotUtf8", "объект=Дом\nшифр=\xCF\xF0\xEE\xE5\xEA\xF2\n", 2,
                    "строка 2: в строке знаки, которых не бывает в тексте UTF-8"},
        DamagedCase{"OverlongUtf8", "шифр=\xC0\xAF\n", 1, "строка 1: в строке знаки, которых не бывает в тексте UTF-8"},
        DamagedCase{"NulByte", std::string("шифр=1") + std::string(1, '\0') + " 2\n", 1,
                    "строка 1: в строке знаки, которых не бывает в тексте UTF-8"},
        DamagedCase{"TooLong", std::string(ObjectCard::kMaxSize + 1, '#'), 0, "карточка объекта больше 64 КБ"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

class ObjectCardFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's files.
    TempDir m_dir;
};

TEST_F(ObjectCardFileTest, RoundTripsThroughTheFileByteForByte)
{
    // Written under the card's name, read and written again through its path in the folder.
    const std::string path = m_dir.write(std::string(kObjectCardFileName), kHandEdited);
    const std::string card = ObjectCardPath(m_dir.path().string());
    // The read finishes before the write starts, so the card is replaced by its own content.
    WriteObjectCard(card, ReadObjectCard(card));
    EXPECT_EQ(readBytes(path), kHandEdited);
    // Counts the folder's entries: a temporary file left over from the write would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.path()), {}), 1);
}

TEST_F(ObjectCardFileTest, ADamagedCardIsLeftAsItWas)
{
    const std::string damaged = "объект=Дом\nшифр\n";
    const std::string path = m_dir.write(std::string(kObjectCardFileName), damaged);
    EXPECT_THROW(ReadObjectCard(path), ObjectCardError);
    EXPECT_EQ(readBytes(path), damaged);
}

TEST_F(ObjectCardFileTest, ACardBeyondItsSizeIsRefusedUnread)
{
    // All ';' makes the text one long remark, so its size is the sole reason to refuse it.
    const std::string path = m_dir.write(std::string(kObjectCardFileName), std::string(3 * ObjectCard::kMaxSize, ';'));
    try {
        ReadObjectCard(path);
        FAIL() << "an oversized card was read";
    } catch (const ObjectCardError& error) {
        EXPECT_EQ(error.line(), 0u);
    }
}

TEST_F(ObjectCardFileTest, AMissingCardIsFileNotFound)
{
    try {
        // Absence is a file error, not an ObjectCardError and not an empty card, so callers can
        // tell the three apart.
        ReadObjectCard(ObjectCardPath(m_dir.path().string()));
        FAIL() << "a missing card was read";
    } catch (const FileIoError& error) {
        EXPECT_EQ(error.code(), FileIoError::FileNotFound);
    }
}

} // namespace
} // namespace zorvik
