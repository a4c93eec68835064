// The calculation note laid out on A4 pages: what goes on which page, the page
// numbers, and lettering that stays inside the paper's margins however long a
// line or however many results there are.

#include "NotePages.h"
#include "HostTool.h"
#include "SheetTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>

using zorvik::CalculationNote;
using zorvik::NotePages;

namespace {

// Four pixels to the millimetre.
constexpr int kPixelsPerMillimetre = 4;
const QSize kPage(210 * kPixelsPerMillimetre, 297 * kPixelsPerMillimetre);

QImage renderPage(const NotePages& pages, int index)
{
    QImage image(kPage, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    pages.paint(painter, index, QRectF(QPointF(0, 0), kPage), zorvik::SheetFaces::Screen);
    painter.end();
    return image;
}

// The box around everything painted that is not white.
QRect inkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// The text of each page of the note's PDF, as pdftotext reads it.
QStringList pageTexts(const NotePages& pages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    const QByteArray bytes = zorvik::NotePdfBytes(pages);
    std::ofstream(pdf.toStdString(), std::ios::binary).write(bytes.constData(), bytes.size());
    QStringList texts;
    for (int i = 1; i <= pages.count(); ++i)
        texts << QString::fromUtf8(zorvik::test::RunHostTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                                          QString::number(i), QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    return texts;
}

// A note of `results` results, each with a formula of `formulaWords` words.
CalculationNote longNote(int results, int formulaWords)
{
    CalculationNote note = zorvik::MakeCalculationNote(zorvik::test::sectionProject(3), '.');
    const zorvik::NoteResult model = note.results.front();
    note.results.clear();
    for (int i = 0; i < results; ++i) {
        zorvik::NoteResult result = model;
        result.title = "Результат номер " + std::to_string(i + 1);
        for (int w = 0; w < formulaWords; ++w)
            result.formula += " + ΔL₁";
        note.results.push_back(result);
    }
    return note;
}

const zorvik::NoteHeading kHeading{QStringLiteral("section.zv"), QDate(2026, 12, 16)};

} // namespace

Q_DECLARE_METATYPE(zorvik::ProjectData)

class NotePagesTest : public QObject {
    Q_OBJECT

private slots:
    void examplesFitOnePage_data();
    void examplesFitOnePage();
    void longNotesGoOnFurtherPages_data();
    void longNotesGoOnFurtherPages();
    void letteringStaysInsideTheMargins_data();
    void letteringStaysInsideTheMargins();
};

void NotePagesTest::examplesFitOnePage_data()
{
    QTest::addColumn<zorvik::ProjectData>("data");
    for (const auto& [name, data] : zorvik::test::projectForEachTemplate())
        QTest::addRow("%s", name) << data;
}

void NotePagesTest::examplesFitOnePage()
{
    // A checking engineer gets the whole working of an ordinary project on one sheet of paper.
    QFETCH(zorvik::ProjectData, data);
    const NotePages pages(zorvik::MakeCalculationNote(data, ','), kHeading);
    QCOMPARE(pages.count(), 1);
}

void NotePagesTest::longNotesGoOnFurtherPages_data()
{
    QTest::addColumn<int>("results");
    QTest::addRow("two-pages") << 25;
    QTest::addRow("several-pages") << 80;
}

void NotePagesTest::longNotesGoOnFurtherPages()
{
    QFETCH(int, results);
    if (!zorvik::test::HostToolsReachable())
        QSKIP("the PDF is read back with this machine's Poppler tools");
    const NotePages pages(longNote(results, 1), kHeading);
    QVERIFY(pages.count() > 1);
    const QStringList texts = pageTexts(pages);
    QCOMPARE(texts.size(), pages.count());

    // Every result once, in order, and whole on its page: its title, its
    // formula and its value with the stored one on the same page.
    int next = 1;
    for (int page = 0; page < texts.size(); ++page) {
        const QString& text = texts[page];
        QVERIFY2(text.contains(QStringLiteral("Лист %1 из %2").arg(page + 1).arg(pages.count())),
                 qPrintable(text.right(200)));
        const QRegularExpression title(QStringLiteral("Результат номер (\\d+)\\n(.*)\\n(.*)\\n(.*)\\n"));
        for (auto it = title.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            QCOMPARE(match.captured(1).toInt(), next++);
            QVERIFY(match.captured(2).contains(QStringLiteral("ΔL₁")));
            QVERIFY2(match.captured(4).contains(QStringLiteral("→ 8 м")), qPrintable(match.captured(4)));
        }
        // A heading never ends a page.
        const QStringList lines = text.trimmed().split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 2);
        const QString lastButNumber = lines[lines.size() - 2].trimmed();
        QVERIFY2(!QRegularExpression(QStringLiteral("^\\d\\. \\S+$")).match(lastButNumber).hasMatch(),
                 qPrintable(lastButNumber));
    }
    QCOMPARE(next, results + 1);
    QVERIFY(texts.first().contains(QStringLiteral("Расчётная записка")));
    QVERIFY(texts.last().contains(QStringLiteral("3. Примечания")));
}

void NotePagesTest::letteringStaysInsideTheMargins_data()
{
    QTest::addColumn<int>("results");
    QTest::addColumn<int>("formulaWords");
    QTest::addRow("section-example") << 0 << 0;
    QTest::addRow("many-results") << 60 << 1;
    // A formula wider than the page breaks between its words.
    QTest::addRow("long-formulas") << 8 << 60;
}

void NotePagesTest::letteringStaysInsideTheMargins()
{
    QFETCH(int, results);
    QFETCH(int, formulaWords);
    const NotePages pages(results == 0 ? zorvik::MakeCalculationNote(zorvik::test::sectionProject(3), '.')
                                       : longNote(results, formulaWords),
                          kHeading);
    // 25 mm on the left for the binding, 10 on the right, 15 above and 10 below.
    const QRect inside(25 * kPixelsPerMillimetre - 2, 15 * kPixelsPerMillimetre - 2, 175 * kPixelsPerMillimetre + 4,
                       272 * kPixelsPerMillimetre + 4);
    for (int page = 0; page < pages.count(); ++page) {
        const QRect ink = inkBox(renderPage(pages, page));
        QVERIFY2(inside.contains(ink), qPrintable(QStringLiteral("page %1: ink %2,%3 %4x%5")
                                                      .arg(page + 1)
                                                      .arg(ink.x())
                                                      .arg(ink.y())
                                                      .arg(ink.width())
                                                      .arg(ink.height())));
    }
}

QTEST_MAIN(NotePagesTest)
#include "NotePagesTest.moc"
