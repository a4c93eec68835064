// The calculation note laid out on A4 pages: an ordinary project on one page,
// and lettering that stays inside the paper's margins however long a line or
// however many results there are. What goes on which page is read back from
// the PDF in tests/print.

#include "LongNote.h"

#include <QImage>
#include <QPainter>
#include <QTest>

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

} // namespace

Q_DECLARE_METATYPE(zorvik::ProjectData)

class NotePagesTest : public QObject {
    Q_OBJECT

private slots:
    void examplesFitOnePage_data();
    void examplesFitOnePage();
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
    const NotePages pages(zorvik::MakeCalculationNote(data, ','), zorvik::test::kNoteHeading);
    QCOMPARE(pages.count(), 1);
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
                                       : zorvik::test::longNote(results, formulaWords),
                          zorvik::test::kNoteHeading);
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
