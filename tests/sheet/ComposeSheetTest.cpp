/*
 * Checks that ComposeSheet turns project data into a finished drawing: a template picture with the
 * computed values written on it. Expected texts are kept by value name and expected positions come
 * from test::kLayouts; verifySheet joins the two and compares the sheet pixel by pixel. A
 * recording picture stands in for the display and notes its calls, so the tests can see that it is
 * cleared first and set only when composition succeeds. The other tests cover the decimal
 * separator, the choice of template, failures and the reuse of a picture. Templates come from the
 * build folder or, where a test alters them, from a temporary one.
 */
#include "ComposeSheet.h"
#include "BitmapFile.h"
#include "Errors.h"
#include "ExpectedLayouts.h"
#include "SheetFileError.h"
#include "SheetTestSupport.h"
#include "SheetTextStyle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace zorvik;

namespace {

using Texts = std::map<std::string_view, QString>;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// What the sheets must say for those inputs, with a comma as separator.
Texts riserTexts(const char* floors, const char* pieces)
{
    // The keys are views of string literals, which outlive the map. Floors and pieces are the
    // values that vary between the rows; the others follow from inputs that stay the same.
    return {{"FullSpanArm", u("382")}, {"HalfSpanArm", u("270")},    {"HalfSpanLength", u("1,25")},
            {"FloorHeight", u("3")},   {"FloorCount", u(floors)},    {"HeaterHeight", u("0,5")},
            {"PieceCount", u(pieces)}, {"ExpansionCoef", u("0,15")}, {"OuterDiameter", u("25")},
            {"MountTemp", u("20")},    {"FluidTemp", u("90")}};
}

// Builds the texts for a section of 24 divided by the number of compensators. With two of them the
// span is 12, its half 6 and its elongation 0.25 * 12 * 60 = 180, where 60 is the difference of
// the two temperatures. In each row the value with margin is 150 more, here 330.
Texts sectionTexts(const char* count, const char* span, const char* half, const char* elongation, const char* halfArm,
                   const char* margin, const char* arm)
{
    return {{"SectionLength", u("24")},
            {"CompensatorCount", u(count)},
            {"ExpansionCoef", u("0,25")},
            {"OuterDiameter", u("40")},
            {"MountTemp", u("20")},
            {"FluidTemp", u("80")},
            {"SpanLength", u(span)},
            {"SpanLength / 2", u(half)},
            {"SpanElongation", u(elongation)},
            {"SpanHalfArm", u(halfArm)},
            {"ElongationWithMargin", u(margin)},
            {"SpanArm", u(arm)}};
}

// One test row: the input, the index of its layout in test::kLayouts, and the texts by value name.
struct Composition {
    ProjectData data;
    int layout;
    Texts texts;
};

// A string_view need not end in a zero byte, so its length is passed along.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Loads the template through Qt's own reader and not through the program's decoder, so a decoding
// error cannot hide on both sides of the comparison. The conversion makes pixel values comparable
// with the sheet's.
QImage templateImage(const QString& folder, std::string_view fileName)
{
    return QImage(folder + utf8(fileName)).convertToFormat(QImage::Format_RGB32);
}

// Guards against an empty match: if the expected image and the sheet were both blank in a cell,
// they would be equal although no text was written.
bool hasDarkPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test::lightness(image.pixel(x, y)) < 80)
                return true;
    return false;
}

// The sheet is the template with exactly the expected texts on it: each cell
// holds its text and nothing else, and every pixel outside the cells is the
// template's own.
void verifySheet(const QImage& sheet, const QImage& original, const test::ExpectedLayout& layout, const Texts& texts)
{
    QCOMPARE(sheet.size(), original.size());
    QCOMPARE(sheet.format(), QImage::Format_RGB32);
    const QFont font = SheetFont();
    // The painter gets its own copy, so marking the cells leaves the sheet itself unchanged for
    // the pixel comparison.
    QImage untouched = sheet;
    QPainter mask(&untouched);
    for (const test::ExpectedRow& row : layout.rows) {
        // at() throws for a name that is not in the map, so a layout row without an expected text
        // fails the test instead of being skipped. The unit belongs to the layout and is appended
        // here.
        const QString text = texts.at(row.value) + utf8(row.unit);
        const QRect cell = SheetTextRect(font, row.x, row.y, text);
        const QImage written = sheet.copy(cell);
        QVERIFY2(written == test::textAlone(font, text) && hasDarkPixel(written),
                 qPrintable(QStringLiteral("\"%1\" at (%2, %3)").arg(text).arg(row.x).arg(row.y)));
        // Cells already checked are painted magenta; the loop below passes over that colour and
        // holds all the other pixels against the template.
        mask.fillRect(cell, Qt::magenta);
    }
    // Painting has to be finished before the pixels of the copy are read.
    mask.end();
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (untouched.pixel(x, y) != qRgb(255, 0, 255) && sheet.pixel(x, y) != original.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs from the template").arg(x).arg(y)));
}

// A folder with a copy of every built template.
void copyTemplates(const QString& folder)
{
    // The names are joined directly to the folder, so it must end in a slash, as folderOf
    // provides. QFile::copy does not overwrite, so the folder must not hold these files yet.
    for (const test::ExpectedLayout& layout : test::kLayouts) {
        const QString name = utf8(layout.fileName);
        QVERIFY(QFile::copy(test::builtTemplateFolder() + name, folder + name));
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Checks that every byte was written, since a partly written template would test a different
    // failure from the one meant.
    QCOMPARE(file.write(bytes), bytes.size());
}

QString folderOf(const QTemporaryDir& dir)
{
    return dir.path() + QLatin1Char('/');
}

} // namespace

// The macro makes these types usable as data columns and has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Composition)
Q_DECLARE_METATYPE(zorvik::ProjectData)

class ComposeSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests. If it fails, Qt Test skips them, so missing templates give
    // one clear message instead of many failures.
    void initTestCase()
    {
        for (const test::ExpectedLayout& layout : test::kLayouts)
            QVERIFY2(QFile::exists(test::builtTemplateFolder() + utf8(layout.fileName)),
                     "the templates are drawn by the build into the folder of the tests");
    }

    void sheetCarriesEveryValueOfItsLayout_data()
    {
        QTest::addColumn<Composition>("composition");
        // Layouts 0 to 2 belong to one, two and three floors, and 3 to four or more, so 4 and 57
        // share it. Sections use 4 to 7 in the same way. The expected pieces are twice the floors
        // less one: 57 gives 113.
        QTest::addRow("riser, 1 floor") << Composition{test::riserProject(1), 0, riserTexts("1", "1")};
        QTest::addRow("riser, 2 floors") << Composition{test::riserProject(2), 1, riserTexts("2", "3")};
        QTest::addRow("riser, 3 floors") << Composition{test::riserProject(3), 2, riserTexts("3", "5")};
        QTest::addRow("riser, 4 floors") << Composition{test::riserProject(4), 3, riserTexts("4", "7")};
        QTest::addRow("riser, 57 floors") << Composition{test::riserProject(57), 3, riserTexts("57", "113")};
        QTest::addRow("section, 1 compensator")
            << Composition{test::sectionProject(1), 4, sectionTexts("1", "24", "12", "360", "1272", "510", "1800")};
        QTest::addRow("section, 2 compensators")
            << Composition{test::sectionProject(2), 5, sectionTexts("2", "12", "6", "180", "900", "330", "1272")};
        QTest::addRow("section, 3 compensators")
            << Composition{test::sectionProject(3), 6, sectionTexts("3", "8", "4", "120", "734", "270", "1039")};
        QTest::addRow("section, 4 compensators")
            << Composition{test::sectionProject(4), 7, sectionTexts("4", "6", "3", "90", "636", "240", "900")};
        // Shows the rounding of small values: 24 / 250 = 0.096 is written as 0,1 and its half,
        // 0.048, as 0,05.
        QTest::addRow("section, 250 compensators")
            << Composition{test::sectionProject(250), 7, sectionTexts("250", "0,1", "0,05", "1", "67", "151", "94")};
    }

    void sheetCarriesEveryValueOfItsLayout()
    {
        QFETCH(Composition, composition);
        const test::ExpectedLayout& layout = test::kLayouts[std::size_t(composition.layout)];
        test::RecordingSheetPicture picture;
        // The separator is passed in explicitly, so this test gives the same result under any user
        // locale.
        ComposeSheetWithSeparator(composition.data, picture, ',', test::builtTemplateFolder());
        // Emptied first, then handed the finished sheet once.
        QCOMPARE(picture.calls(), QStringList({QStringLiteral("clear"), QStringLiteral("set")}));
        verifySheet(picture.picture(), templateImage(test::builtTemplateFolder(), layout.fileName), layout,
                    composition.texts);
    }

    void separatorIsTheLocalesAtEveryComposition()
    {
#ifdef Q_OS_WIN
        QSKIP("the separator is the user's regional setting, which a process cannot change for itself; the "
              "core's locale tests run under a point and a comma user locale");
#endif
        const test::ExpectedLayout& one = test::kLayouts[0];
        const test::ExpectedLayout& four = test::kLayouts[3];
        const QImage pic1 = templateImage(test::builtTemplateFolder(), one.fileName);
        const QImage pic4 = templateImage(test::builtTemplateFolder(), four.fileName);
        test::RecordingSheetPicture picture;

        // H 2.8 m: a free length of 2.3 m gives arms of 367 and 259 mm.
        ProjectData d = test::riserProject(1);
        d.FloorHeight = 2.8;
        // Changes the four texts that depend on the floor height and keeps the rest. Half of the
        // free length of 2.3 is 1.15.
        auto withFloorHeight = [](Texts texts) {
            texts["FloorHeight"] = u("2,8");
            texts["FullSpanArm"] = u("367");
            texts["HalfSpanArm"] = u("259");
            texts["HalfSpanLength"] = u("1,15");
            return texts;
        };
        const Texts texts = withFloorHeight(riserTexts("1", "1"));
        {
            // The guard lives to the end of its block, so the comma locale and the plain one do
            // not overlap. The same picture serves both, which shows that the separator is looked
            // up again at each call.
            const test::LocaleGuard russian(test::kCommaLocale);
            QVERIFY2(russian.ok(), "the ru_RU.UTF-8 locale is needed (tools/install-deps makes it)");
            ComposeSheet(d, picture, test::builtTemplateFolder());
            verifySheet(picture.picture(), pic1, one, texts);

            // Not a whole number, but above four, so the drawing for four or more floors is used.
            // The pieces come to 2 * 4.5 - 1 = 8.
            d.FloorCount = 4.5;
            ComposeSheet(d, picture, test::builtTemplateFolder());
            verifySheet(picture.picture(), pic4, four, withFloorHeight(riserTexts("4,5", "8")));
        }
        {
            const test::LocaleGuard plain("C");
            QVERIFY(plain.ok());
            // The data still holds 4.5 from the block above and must go back to one floor to match
            // the first layout.
            d.FloorCount = 1;
            // Holds just the nine values that the first layout shows. A tenth one in that layout
            // would make at() throw in verifySheet.
            Texts point = {{"FullSpanArm", u("367")},  {"FloorHeight", u("2.8")}, {"FloorCount", u("1")},
                           {"HeaterHeight", u("0.5")}, {"PieceCount", u("1")},    {"ExpansionCoef", u("0.15")},
                           {"OuterDiameter", u("25")}, {"MountTemp", u("20")},    {"FluidTemp", u("90")}};
            ComposeSheet(d, picture, test::builtTemplateFolder());
            verifySheet(picture.picture(), pic1, one, point);
        }
    }

    void templateFailuresLeaveTheSheetEmpty_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // An empty content stands for a deleted file. Its message contains the path of the
        // temporary folder, so the test fills it in later.
        QTest::addRow("missing pic2.bmp") << test::riserProject(2) << u("pic2.bmp") << QByteArray() << u("");
        QTest::addRow("pic3.bmp holding twenty letters")
            << test::riserProject(3) << u("pic3.bmp") << QByteArray("ABCDEFGHIJKLMNOPQRST")
            << u("Bitmap image is not valid");
        // Ten bytes are fewer than the file header needs. The length is explicit because of the
        // zero bytes in the text.
        QTest::addRow("pic6.bmp of ten bytes") << test::sectionProject(2) << u("pic6.bmp")
                                               << QByteArray("BM\0\0\0\0\0\0\0\0", 10) << u("Stream read error");
        // The word "half" is a mark for the test and not the content: the real template is cut to
        // half its size.
        QTest::addRow("pic8.bmp cut in half")
            << test::sectionProject(57) << u("pic8.bmp") << QByteArray("half") << u("Stream read error");
    }

    void templateFailuresLeaveTheSheetEmpty()
    {
        QFETCH(ProjectData, data);
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = folderOf(dir);
        copyTemplates(folder);
        const QString path = folder + file;
        if (content.isEmpty()) {
            QVERIFY(QFile::remove(path));
            message = test::missingFileMessage(path);
        } else if (content == "half") {
            QFile whole(path);
            QVERIFY(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            whole.close();
            writeFile(path, bytes.left(bytes.size() / 2));
        } else {
            writeFile(path, content);
        }

        test::RecordingSheetPicture picture;
        // A good sheet is composed first, so there is something to clear. One floor uses pic1.bmp,
        // which none of the rows damages.
        ProjectData intact = test::riserProject(1);
        ComposeSheet(intact, picture, folder);
        QVERIFY(!picture.picture().isNull());
        // Forgets the calls of the good composition, so the list checked at the end belongs to the
        // failing one alone.
        picture.forgetCalls();
        try {
            ComposeSheet(data, picture, folder);
            QFAIL("no error raised");
        } catch (const SheetFileError& error) {
            QCOMPARE(u(error.what()), message);
        }
        QVERIFY(picture.picture().isNull());
        // One clear and no set: the picture was emptied before the failure and nothing was shown
        // after it.
        QCOMPARE(picture.calls(), QStringList{QStringLiteral("clear")});
    }

    void calculationErrorLeavesTheSheetEmpty()
    {
        test::RecordingSheetPicture picture;
        ProjectData d = test::riserProject(5);
        ComposeSheet(d, picture, test::builtTemplateFolder());
        QVERIFY(!picture.picture().isNull());
        picture.forgetCalls();

        d.MountTemp = 20;
        // The fluid is now colder than at mounting, so the elongation comes out negative and the
        // calculation cannot be completed.
        d.FluidTemp = 10;
        try {
            ComposeSheet(d, picture, test::builtTemplateFolder());
            QFAIL("no error raised");
        } catch (const FloatError& error) {
            QCOMPARE(u(error.what()), u("Invalid floating point operation"));
        }
        QVERIFY(picture.picture().isNull());
        QCOMPARE(picture.calls(), QStringList{QStringLiteral("clear")});
        // What was computed before the failing step stays.
        QCOMPARE(d.PieceCount, 9.0);
        QCOMPARE(d.HalfSpanElongation, -1.0);
    }

    // A count that is not whole and below 4 has no drawing: no sheet and no error.
    void countWithoutTemplateGivesAnEmptySheet_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addRow("2.5 floors") << test::riserProject(2.5);
        QTest::addRow("3.99 floors") << test::riserProject(3.99);
        QTest::addRow("1.5 compensators") << test::sectionProject(1.5);
        QTest::addRow("3.5 compensators") << test::sectionProject(3.5);
    }

    void countWithoutTemplateGivesAnEmptySheet()
    {
        QFETCH(ProjectData, data);
        test::RecordingSheetPicture picture;
        ProjectData earlier = test::riserProject(2);
        ComposeSheet(earlier, picture, test::builtTemplateFolder());
        QVERIFY(!picture.picture().isNull());
        picture.forgetCalls();
        // The fetched row stays unchanged because its mode is needed again at the end.
        ProjectData computed = data;
        // -7 is a value that neither result can take for these inputs, so a field that still holds
        // it was not computed.
        computed.PieceCount = -7;
        computed.SpanLength = -7;
        ComposeSheet(computed, picture, test::builtTemplateFolder());
        QVERIFY(picture.picture().isNull());
        QCOMPARE(picture.calls(), QStringList{QStringLiteral("clear")});
        // The results were still computed.
        QVERIFY(data.RiserMode ? computed.PieceCount != -7 : computed.SpanLength != -7);
    }

    // The template is chosen by the four exact tests; each test template here is
    // told apart by its width.
    void templateIsChosenByTheStoredCount_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<int>("width");
        // Width 0 stands for no drawing. For sections 4 is added to the other widths, since their
        // templates follow the four for risers: one floor gives 21 and one compensator 25.
        const struct {
            const char* name;
            double count;
            int riserWidth;
        } rows[] = {{"1", 1, 21},     {"2", 2, 22},   {"3", 3, 23},     {"3.5", 3.5, 0}, {"4", 4, 24},
                    {"4.5", 4.5, 24}, {"57", 57, 24}, {"250", 250, 24}, {"2.5", 2.5, 0}};
        for (const auto& row : rows) {
            QTest::addRow("riser, %s", row.name) << test::riserProject(row.count) << row.riserWidth;
            QTest::addRow("section, %s", row.name)
                << test::sectionProject(row.count) << (row.riserWidth ? row.riserWidth + 4 : 0);
        }
    }

    void templateIsChosenByTheStoredCount()
    {
        QFETCH(ProjectData, data);
        QFETCH(int, width);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Writes eight blank templates that differ in width, 20 + n for picn.bmp, so the width of
        // the sheet tells which file was read.
        for (int n = 1; n <= 8; ++n) {
            QImage image(20 + n, 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            writeFile(folderOf(dir) + QStringLiteral("pic%1.bmp").arg(n), EncodeBitmap24(image));
        }
        test::RecordingSheetPicture picture;
        ComposeSheet(data, picture, folderOf(dir));
        // An empty picture has width 0, so the rows without a drawing need no check of their own.
        QCOMPARE(picture.picture().width(), width);
    }

    void secondCompositionLeavesOnlyItsOwnTexts()
    {
        ProjectData first = test::riserProject(2);
        ProjectData second = test::riserProject(2);
        // The floor count stays at two, so both sheets use the same template and differ in their
        // texts alone.
        second.FloorHeight = 3.5;
        second.HeaterHeight = 0.8;
        second.OuterDiameter = 32;

        test::RecordingSheetPicture reused;
        ComposeSheet(first, reused, test::builtTemplateFolder());
        const QImage firstSheet = reused.picture();
        ComposeSheet(second, reused, test::builtTemplateFolder());

        test::RecordingSheetPicture fresh;
        ComposeSheet(second, fresh, test::builtTemplateFolder());
        // Makes sure that the changed values really alter the picture. Otherwise the next
        // comparison would hold even if the second composition had done nothing.
        QVERIFY(reused.picture() != firstSheet);
        QCOMPARE(reused.picture(), fresh.picture());
    }

    void templatesComeFromTheProgramFolderNotTheCurrentOne()
    {
        QCOMPARE(ProgramFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        // A decoy with the name of the right template: if it were read from the current folder,
        // composition would fail, since it is not a bitmap.
        writeFile(folderOf(elsewhere) + QStringLiteral("pic1.bmp"), QByteArray("not the template"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        test::RecordingSheetPicture picture;
        ProjectData d = test::riserProject(1);
        try {
            ComposeSheet(d, picture);
        } catch (const ZorvikError& error) {
            // The current folder belongs to the whole process, so it is put back on both paths:
            // here before QFAIL returns, and below before the temporary folder is removed.
            QDir::setCurrent(previous);
            QFAIL(error.what());
        }
        QDir::setCurrent(previous);
        QCOMPARE(picture.picture().size(), templateImage(test::builtTemplateFolder(), "pic1.bmp").size());
    }

    // The resolution written in a template file must not change the size of the
    // texts: a 300 dpi copy of pic1.bmp gets the same texts as the original.
    void templateResolutionDoesNotChangeTheTexts()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QImage original = templateImage(test::builtTemplateFolder(), "pic1.bmp");
        // The copy shares its pixels with the original until it is changed, so setting the
        // resolution below leaves the original as it was.
        QImage fine = original;
        fine.setDotsPerMeterX(11811);
        fine.setDotsPerMeterY(11811);
        writeFile(folderOf(dir) + QStringLiteral("pic1.bmp"), EncodeBitmap24(fine));
        test::RecordingSheetPicture picture;
        ProjectData d = test::riserProject(1);
        ComposeSheetWithSeparator(d, picture, ',', folderOf(dir));
        // Compared with the template at its own resolution: the pixels are the same, so a
        // difference can come only from texts drawn at another size.
        verifySheet(picture.picture(), original, test::kLayouts[0], riserTexts("1", "1"));
    }
};

QTEST_MAIN(ComposeSheetTest)
#include "ComposeSheetTest.moc"
