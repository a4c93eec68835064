/*
 * Prints sheets through PrintSheet into A4 PDF files, then reads those files back with pdfinfo and
 * pdftoppm to check page count, orientation, size, title and the area covered. Each test sets up
 * its printer first, because the settings left on it are part of what is tested. The printer is
 * still alive when the tools run, so PrintSheet must have finished the file by the time it
 * returns. One test instead expects an exception for a file that cannot be created.
 */
#include "Errors.h"
#include "PdfTools.h"
#include "SheetPrinting.h"

#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using zorvik::PrintSheet;

namespace {

struct PdfInfo {
    int pages = 0;
    double width = 0; // points
    double height = 0;
    QString title;
};

// A line that pdfinfo does not print leaves its field at 0 or empty, because a failed match
// captures an empty string.
PdfInfo pdfInfo(const QString& path)
{
    const QString out = QString::fromUtf8(zorvik::test::RunHostTool("pdfinfo", {path}));
    PdfInfo info;
    info.pages = QRegularExpression("Pages:\\s+(\\d+)").match(out).captured(1).toInt();
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
    info.width = size.captured(1).toDouble();
    info.height = size.captured(2).toDouble();
    // The gap is matched with [ \t]* because \s* would run over the line end and take the next
    // line as the title when the title is empty.
    info.title =
        QRegularExpression("^Title:[ \\t]*(.*)$", QRegularExpression::MultilineOption).match(out).captured(1).trimmed();
    return info;
}

// The PDF's first page as pixels, at `dpi`.
QImage rendered(const QString& pdf, int dpi)
{
    const QString prefix = pdf + "-page";
    // With -singlefile the picture is named prefix.png, without a page number, which is the name
    // loaded below.
    zorvik::test::RunHostTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile",
                                           pdf, prefix});
    return QImage(prefix + ".png");
}

// The renderer may shade a colour by a step; what matters is whose pixel it is.
bool isSheetRed(QColor c)
{
    return c.red() > 240 && c.green() < 16 && c.blue() < 16;
}

bool isPaperWhite(QColor c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

QImage solidSheet(QSize size, QColor colour)
{
    QImage sheet(size, QImage::Format_RGB888);
    sheet.fill(colour);
    return sheet;
}

} // namespace

class PrintSheetTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row; the rows share the folder, so each one overwrites the PDF of the
    // row before.
    void init() { QVERIFY(m_dir.isValid()); }

    void onePageInTheSheetsOrientation_data()
    {
        QTest::addColumn<QSize>("sheetSize");
        QTest::addColumn<bool>("emptySheet");
        QTest::addColumn<bool>("portraitChosenBefore");
        QTest::addColumn<bool>("landscape");

        QTest::addRow("wide") << QSize(1000, 700) << false << false << true;
        QTest::addRow("tall") << QSize(700, 1000) << false << false << false;
        // A square sheet counts as portrait: only a width greater than the height gives landscape.
        QTest::addRow("square") << QSize(800, 800) << false << false << false;
        QTest::addRow("empty-after-wide") << QSize(1000, 700) << true << false << true;
        QTest::addRow("empty-after-first-size") << QSize(289, 169) << true << false << true;
        QTest::addRow("wide-overrides-portrait-setting") << QSize(1000, 700) << false << true << true;
    }

    void onePageInTheSheetsOrientation()
    {
        QFETCH(QSize, sheetSize);
        QFETCH(bool, emptySheet);
        QFETCH(bool, portraitChosenBefore);
        QFETCH(bool, landscape);

        const QString pdf = m_dir.filePath("sheet.pdf");
        QPrinter printer(QPrinter::HighResolution);
        zorvik::test::setA4PdfOutput(printer, pdf);
        printer.setDocName("left over from an earlier job");
        // Starts from the orientation opposite to the expected one, so the test fails if
        // PrintSheet leaves the setting alone.
        if (portraitChosenBefore)
            printer.setPageOrientation(QPageLayout::Portrait);
        else
            printer.setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);

        // A null picture has no size of its own, so the orientation can only come from sheetSize.
        PrintSheet(printer, emptySheet ? QImage() : solidSheet(sheetSize, Qt::red), sheetSize);

        const PdfInfo info = pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        QCOMPARE(info.width > info.height, landscape);
        // The long side of A4 is 297 mm, or 841.9 points, which rounds to 842 in either
        // orientation.
        QCOMPARE(qRound(qMax(info.width, info.height)), 842); // A4
        QCOMPARE(info.title, QString());
        if (emptySheet) {
            const QImage page = rendered(pdf, 20);
            QVERIFY(!page.isNull());
            for (int y = 0; y < page.height(); ++y)
                for (int x = 0; x < page.width(); ++x)
                    QVERIFY(isPaperWhite(page.pixelColor(x, y)));
        }
    }

    void stretchesOverTheWholePrintableArea_data()
    {
        QTest::addColumn<QSize>("sheetSize");
        QTest::addRow("wide") << QSize(1000, 700);
        // Scaled in proportion, this sheet would fill 257 mm of height but only about 39 of the
        // 180 mm of width, leaving the corners white.
        QTest::addRow("tall") << QSize(300, 2000);
    }

    void stretchesOverTheWholePrintableArea()
    {
        QFETCH(QSize, sheetSize);
        const int dpi = 50;
        const QString pdf = m_dir.filePath("stretched.pdf");
        QPrinter printer(QPrinter::HighResolution);
        zorvik::test::setA4PdfOutput(printer, pdf);
        // Four different margins make a swapped pair show up as a shifted edge.
        printer.setPageMargins(QMarginsF(10, 15, 20, 25), QPageLayout::Millimeter);

        PrintSheet(printer, solidSheet(sheetSize, Qt::red), sheetSize);

        const QImage page = rendered(pdf, dpi);
        QVERIFY(!page.isNull());
        // Read after printing, since PrintSheet may turn the page and with it the printable area.
        const QRect area = printer.pageLayout().paintRectPixels(dpi);
        // At 50 dpi a pixel is about 0.5 mm, so the corners are probed 1 mm inside and 1.5 mm
        // outside the edge, clear of its blended pixels.
        const QRect inside = area.adjusted(2, 2, -2, -2);
        const QRect outside = area.adjusted(-3, -3, 3, 3);
        for (const QPoint corner :
             {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(), inside.center()})
            QVERIFY2(isSheetRed(page.pixelColor(corner)), qPrintable(page.pixelColor(corner).name()));
        for (const QPoint corner : {outside.topLeft(), outside.topRight(), outside.bottomLeft(), outside.bottomRight()})
            QVERIFY2(isPaperWhite(page.pixelColor(corner)), qPrintable(page.pixelColor(corner).name()));
    }

    void unwritableFileIsAnError()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Nothing creates this folder, so the file cannot be opened.
        printer.setOutputFileName(m_dir.filePath("missing-folder/sheet.pdf"));
        QVERIFY_THROWS_EXCEPTION(zorvik::ZorvikError,
                                 PrintSheet(printer, solidSheet(QSize(10, 10), Qt::red), QSize(10, 10)));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(PrintSheetTest)
#include "PrintSheetTest.moc"
