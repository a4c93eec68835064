/*
 * Checks the table of sheet templates, the texts and positions computed from it, the unit texts
 * and the choice of a template for a project. Qt Test calls a slot once for each row added by the
 * slot of the same name ending in _data, or once if there is none. The layout test sets
 * SheetTexts() against hand-kept expectations, using one project whose numbers differ from field
 * to field. The tests address templates by index, so they depend on the order of SheetTemplates().
 */
#include "SheetTemplate.h"
#include "ComposeSheet.h"
#include "ExpectedLayouts.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <map>

using namespace zorvik;

namespace {

// Every field a sheet can show holds a value of its own, so that each text tells
// which field it came from.
ProjectData distinctValues()
{
    ProjectData d;
    d.SectionLength = 12.5;
    d.ExpansionCoef = 0.15;
    d.OuterDiameter = 32;
    d.MountTemp = 15;
    d.FluidTemp = 70;
    d.CompensatorCount = 3;
    d.FloorHeight = 2.8;
    d.FloorCount = 5;
    d.HeaterHeight = 0.6;
    d.HalfSpanElongation = 11;
    d.HalfSpanArm = 270;
    d.FullSpanElongation = 26;
    d.FullSpanArm = 382;
    // Must stay unlike half of SpanLength below: 1.25 against 3.33 / 2 = 1.665. With equal
    // numbers, a row that showed one in place of the other would still pass.
    d.HalfSpanLength = 1.25;
    d.SpanLength = 3.33;
    d.SpanElongation = 54;
    d.SpanHalfArm = 444;
    d.ElongationWithMargin = 204;
    d.SpanArm = 629;
    d.PieceCount = 9;
    return d;
}

// The numbers of distinctValues() as written with a decimal point and without a unit, keyed by the
// names the expected rows carry. "SpanLength / 2" is derived, 3.33 / 2 = 1.665. HalfSpanElongation
// and FullSpanElongation have no entry, so an expected row naming either would make at() throw.
const std::map<std::string_view, const char*> kDistinctTexts = {
    {"SectionLength", "12.5"}, {"ExpansionCoef", "0.15"}, {"OuterDiameter", "32"},     {"MountTemp", "15"},
    {"FluidTemp", "70"},       {"CompensatorCount", "3"}, {"FloorHeight", "2.8"},      {"FloorCount", "5"},
    {"HeaterHeight", "0.6"},   {"HalfSpanArm", "270"},    {"FullSpanArm", "382"},      {"HalfSpanLength", "1.25"},
    {"SpanLength", "3.33"},    {"SpanElongation", "54"},  {"SpanHalfArm", "444"},      {"ElongationWithMargin", "204"},
    {"SpanArm", "629"},        {"PieceCount", "9"},       {"SpanLength / 2", "1.665"},
};

// Passes the length along, so a view that does not end in a zero byte is still read correctly.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

class SheetTemplateTest : public QObject {
    Q_OBJECT

private slots:
    void everyTemplateWritesItsRowsInOrder_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(test::kLayouts.size()); ++i)
            QTest::addRow("%s", test::kLayouts[std::size_t(i)].fileName.data()) << i;
    }

    void everyTemplateWritesItsRowsInOrder()
    {
        QFETCH(int, index);
        const test::ExpectedLayout& expected = test::kLayouts[std::size_t(index)];
        // The same index is used in both tables, so they must keep the same order. The file names
        // are compared first, so that a shifted table is reported as such and not as a list of
        // wrong rows.
        const SheetTemplate& sheet = SheetTemplates()[std::size_t(index)];
        QCOMPARE(utf8(sheet.fileName), utf8(expected.fileName));

        const std::vector<SheetText> texts = SheetTexts(sheet, distinctValues(), '.');
        // A failed QCOMPARE leaves the slot, so the loop below can index expected.rows without
        // running past its end.
        QCOMPARE(texts.size(), expected.rows.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const test::ExpectedRow& row = expected.rows[i];
            const QString want = QString::fromLatin1(kDistinctTexts.at(row.value)) + utf8(row.unit);
            // Position and text must match exactly, and so must the order, since row i is compared
            // only with expected row i. The message counts rows from 1.
            QVERIFY2(texts[i].x == row.x && texts[i].y == row.y && texts[i].text == want,
                     qPrintable(QStringLiteral("row %1: got (%2, %3) \"%4\", want (%5, %6) \"%7\"")
                                    .arg(i + 1)
                                    .arg(texts[i].x)
                                    .arg(texts[i].y)
                                    .arg(texts[i].text)
                                    .arg(row.x)
                                    .arg(row.y)
                                    .arg(want)));
        }
    }

    void templatesAreKeptByKindAndCount()
    {
        const auto templates = SheetTemplates();
        QCOMPARE(templates.size(), std::size_t(8));
        // Indexes 0 to 3 are risers and 4 to 7 sections; halfSpanKeepsEveryDigit() relies on this
        // when it takes index 4 as a section.
        for (std::size_t i = 0; i < templates.size(); ++i)
            QCOMPARE(templates[i].kind, i < 4 ? SheetKind::Riser : SheetKind::Section);
    }

    void unitTextsUseTheCyrillicEs_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QByteArray>("bytes");
        // Built from data() alone, the byte array reads up to a zero byte, so the expected
        // constants must be zero-terminated.
        QTest::addRow("millimetres") << int(SheetUnit::Millimetres) << QByteArray(test::kMm.data());
        QTest::addRow("metres") << int(SheetUnit::Metres) << QByteArray(test::kM.data());
        QTest::addRow("expansion coefficient")
            << int(SheetUnit::MillimetresPerMetreDegree) << QByteArray(test::kCoef.data());
        QTest::addRow("pieces") << int(SheetUnit::Pieces) << QByteArray(test::kPcs.data());
        QTest::addRow("degrees Celsius") << int(SheetUnit::DegreesCelsius) << QByteArray(test::kDeg.data());
        QTest::addRow("none") << int(SheetUnit::None) << QByteArray();
    }

    void unitTextsUseTheCyrillicEs()
    {
        QFETCH(int, unit);
        QFETCH(QByteArray, bytes);
        const std::string_view text = SheetUnitText(SheetUnit(unit));
        QCOMPARE(QByteArray(text.data(), qsizetype(text.size())), bytes);
        // In UTF-8 each byte of a Cyrillic letter is above 0x7F, so this search can only hit a
        // Latin C, which looks the same on the sheet.
        QVERIFY(text.find('C') == std::string_view::npos);
    }

    // The half span is written with the third decimal it may have, and from the
    // stored double, not from a rounded one.
    void halfSpanKeepsEveryDigit_data()
    {
        QTest::addColumn<double>("spanLength");
        QTest::addColumn<QString>("text");
        QTest::addRow("3.33") << 3.33 << QStringLiteral("1,665 м");
        QTest::addRow("0.01") << 0.01 << QStringLiteral("0,005 м");
        // Half of the smallest subnormal, about 4.94E-324, has no double of its own: halved as a
        // double it rounds to 0. The expected text therefore needs the halving done with more
        // range than a double has.
        QTest::addRow("smallest subnormal")
            << std::numeric_limits<double>::denorm_min() << QStringLiteral("2,47032822920623E-324 м");
    }

    void halfSpanKeepsEveryDigit()
    {
        QFETCH(double, spanLength);
        QFETCH(QString, text);
        ProjectData d = distinctValues();
        d.SpanLength = spanLength;
        // Template 4 is the first section sheet, and its third and fourth rows both show half of
        // SpanLength. Reordering its rows means changing the indexes below.
        const std::vector<SheetText> texts = SheetTexts(SheetTemplates()[4], d, ',');
        QCOMPARE(texts[2].text, text);
        QCOMPARE(texts[3].text, text);
    }

    // Counts of exactly 1, 2 and 3 pick their own template, and 4 or more, fractions and infinity
    // included, picks the fourth. Anything else picks none, written here as an empty file name.
    // The neighbouring doubles made with nextafter would expose a tolerance or rounding in the
    // tests, and NaN fails every ordered comparison.
    void choiceUsesExactTestsOnTheStoredCount_data()
    {
        QTest::addColumn<bool>("riser");
        QTest::addColumn<double>("count");
        QTest::addColumn<QString>("file");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        const struct {
            const char* name;
            double count;
            const char* riserFile;
            const char* sectionFile;
        } rows[] = {
            {"1", 1, "pic1.bmp", "pic5.bmp"},
            {"2", 2, "pic2.bmp", "pic6.bmp"},
            {"3", 3, "pic3.bmp", "pic7.bmp"},
            {"4", 4, "pic4.bmp", "pic8.bmp"},
            {"4.5", 4.5, "pic4.bmp", "pic8.bmp"},
            {"57", 57, "pic4.bmp", "pic8.bmp"},
            {"250", 250, "pic4.bmp", "pic8.bmp"},
            {"9999999", 9999999, "pic4.bmp", "pic8.bmp"},
            {"infinity", inf, "pic4.bmp", "pic8.bmp"},
            {"1.5", 1.5, "", ""},
            {"2.5", 2.5, "", ""},
            {"3.5", 3.5, "", ""},
            {"3.99", 3.99, "", ""},
            {"just above 1", std::nextafter(1.0, 2.0), "", ""},
            {"just below 2", std::nextafter(2.0, 0.0), "", ""},
            {"just below 4", std::nextafter(4.0, 0.0), "", ""},
            {"0", 0, "", ""},
            {"-1", -1, "", ""},
            {"NaN", nan, "", ""},
        };
        // Each count is tried for both kinds, which makes two data rows out of one.
        for (const auto& row : rows) {
            QTest::addRow("riser %s", row.name) << true << row.count << QString::fromLatin1(row.riserFile);
            QTest::addRow("section %s", row.name) << false << row.count << QString::fromLatin1(row.sectionFile);
        }
    }

    void choiceUsesExactTestsOnTheStoredCount()
    {
        QFETCH(bool, riser);
        QFETCH(double, count);
        QFETCH(QString, file);
        ProjectData d;
        d.RiserMode = riser;
        d.SectionMode = !riser;
        // The other kind's count must not matter.
        d.FloorCount = riser ? count : 2;
        // The idle count is itself valid, so reading the wrong field shows up: a riser with 2.5
        // floors must give no template, while the 3 here would give pic7.bmp.
        d.CompensatorCount = riser ? 3 : count;
        const SheetTemplate* chosen = ChooseSheetTemplate(d);
        // No template becomes a null QString, which compares equal to the empty name in the data
        // rows.
        QCOMPARE(chosen ? utf8(chosen->fileName) : QString(), file);
    }
};

QTEST_MAIN(SheetTemplateTest)
#include "SheetTemplateTest.moc"
