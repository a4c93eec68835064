// Printing a composed sheet through PrintSheet into PDF files, read back with
// poppler-utils: our own templates as lines and text, a user's own picture as
// one lossless image.

#include "BitmapFile.h"
#include "ComposeSheet.h"
#include "PdfTools.h"
#include "SheetDrawing.h"
#include "SheetPicture.h"
#include "SheetPrinting.h"
#include "SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace zorvik;

namespace {

using test::pdfImages;
using test::pdfText;
using test::printToPdf;
using test::RunHostTool;

QImage renderedPage(const QString& pdf, int dpi)
{
    const QString prefix = pdf + QStringLiteral("-page");
    RunHostTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The names of the faces a PDF file embeds, from `pdffonts`.
QStringList pdfFaces(const QString& pdf)
{
    QStringList faces;
    const QStringList lines =
        QString::fromUtf8(RunHostTool(QStringLiteral("pdffonts"), {pdf})).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i)
        faces << lines[i].section(u' ', 0, 0);
    return faces;
}

// The scene painted where the printer puts it on a page of `pixels` rendered at
// `dpi`, shifted by `shift` sheet pixels.
QImage sceneOnPage(const SheetScene& scene, const QPageLayout& layout, int dpi, QSize pixels, QPointF shift = {})
{
    const QRectF area = layout.paintRect(QPageLayout::Point);
    const qreal toPixels = dpi / 72.0;
    QImage page(pixels, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.topLeft() * toPixels);
    const QSize size = SheetSceneSize(scene);
    painter.scale(area.width() * toPixels / size.width(), area.height() * toPixels / size.height());
    painter.translate(shift);
    PaintSheetScene(painter, scene);
    return page;
}

// How two renderings of one page differ once each is averaged over cells of
// `cell` pixels square: rasterisers antialias edges and hint glyphs each their
// own way, which averaging evens out, while a line or a letter out of place
// stays a dark cell against a white one.
struct Difference {
    double mean;       // mean absolute difference of the cells' lightness, 0 to 255
    double largeShare; // share of the cells that differ by more than 64
};

Difference difference(const QImage& a, const QImage& b, int cell)
{
    Difference d{0, 0};
    const int columns = std::min(a.width(), b.width()) / cell;
    const int rows = std::min(a.height(), b.height()) / cell;
    qint64 large = 0;
    double total = 0;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < columns; ++cx) {
            int sumA = 0, sumB = 0;
            for (int y = cy * cell; y < (cy + 1) * cell; ++y) {
                const QRgb* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
                const QRgb* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
                for (int x = cx * cell; x < (cx + 1) * cell; ++x) {
                    sumA += test::lightness(rowA[x]);
                    sumB += test::lightness(rowB[x]);
                }
            }
            const double diff = std::abs(sumA - sumB) / double(cell * cell);
            total += diff;
            large += diff > 64;
        }
    }
    const double cells = double(columns) * rows;
    d.mean = total / cells;
    d.largeShare = large / cells;
    return d;
}

} // namespace

Q_DECLARE_METATYPE(zorvik::ProjectData)

class ScenePrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void shippedTemplatePrintsAsLinesAndText_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<bool>("commaLocale");
        for (const auto& p : test::projectForEachTemplate()) {
            QTest::addRow("%s, C locale", p.name) << p.data << false;
            QTest::addRow("%s, comma locale", p.name) << p.data << true;
        }
    }

    // No picture in the file, and every value of the sheet is text in it.
    void shippedTemplatePrintsAsLinesAndText()
    {
        QFETCH(ProjectData, data);
        QFETCH(bool, commaLocale);
        const test::LocaleGuard locale(commaLocale ? test::kCommaLocale : "C");
        QVERIFY(locale.ok());
        ImageSheet sheet;
        ComposeSheet(data, sheet, test::builtTemplateFolder());
        QVERIFY(sheet.scene() != nullptr);

        const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
        printToPdf(sheet, pdf);
        QCOMPARE(pdfImages(pdf).size(), 0);
        const QString text = pdfText(pdf);
        for (const SheetText& value : sheet.scene()->texts)
            QVERIFY2(text.contains(value.text), qPrintable(value.text));
        if (commaLocale)
            QVERIFY(std::any_of(sheet.scene()->texts.begin(), sheet.scene()->texts.end(),
                                [](const SheetText& t) { return t.text.contains(u','); }));
    }

    void pageIsTheSceneAtPrinterResolution_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addRow("riser, tall page") << test::riserProject(4);
        QTest::addRow("section, wide page") << test::sectionProject(5);
    }

    // The page rendered at 300 dpi against the scene painted by Qt at the same
    // place and size: the same sheet within what two rasterisers differ by,
    // while the scene one sheet pixel off is clearly another page.
    void pageIsTheSceneAtPrinterResolution()
    {
        QFETCH(ProjectData, data);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, '.', test::builtTemplateFolder());
        QVERIFY(sheet.scene() != nullptr);
        const QString pdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
        QPageLayout layout;
        printToPdf(sheet, pdf, &layout);
        const bool landscape = sheet.picture().width() > sheet.picture().height();
        QCOMPARE(layout.orientation() == QPageLayout::Landscape, landscape);

        const int dpi = 300;
        const QImage page = renderedPage(pdf, dpi);
        const QImage expected = sceneOnPage(*sheet.scene(), layout, dpi, page.size());
        // Cells of 8 pixels at 300 dpi, about two and a half sheet pixels. The
        // same sheet gives a mean near 1 and no cell beyond 64; the scene half a
        // sheet pixel off already gives a mean near 3 and some such cells.
        const auto agrees = [](const Difference& d) { return d.mean < 2 && d.largeShare < 0.0002; };
        const Difference same = difference(page, expected, 8);
        QVERIFY2(agrees(same), qPrintable(QStringLiteral("mean %1, large %2").arg(same.mean).arg(same.largeShare)));
        const Difference shifted = difference(page, sceneOnPage(*sheet.scene(), layout, dpi, page.size(), {1, 1}), 8);
        QVERIFY2(!agrees(shifted),
                 qPrintable(QStringLiteral("shifted: mean %1, large %2").arg(shifted.mean).arg(shifted.largeShare)));
    }

    void printFacesDrawTheScreenFacesPage_data()
    {
        QTest::addColumn<ProjectData>("data");
        for (const auto& p : test::projectForEachTemplate())
            QTest::addRow("%s", p.name) << p.data;
    }

    // The print copies of the sheet's faces are embedded in place of the faces
    // themselves, no other face comes in for a character they lack, and the page
    // is the one the faces themselves give, pixel for pixel.
    void printFacesDrawTheScreenFacesPage()
    {
        QFETCH(ProjectData, data);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        QVERIFY(sheet.scene() != nullptr);
        const QString printed = m_dir.filePath(QStringLiteral("printed.pdf"));
        printToPdf(sheet, printed);

        const QString screen = m_dir.filePath(QStringLiteral("screen.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            test::setA4PdfOutput(printer, screen);
            const QSize size = SheetSceneSize(*sheet.scene());
            printer.setPageOrientation(size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
            QPainter painter(&printer);
            painter.scale(qreal(printer.width()) / size.width(), qreal(printer.height()) / size.height());
            PaintSheetScene(painter, *sheet.scene(), SheetFaces::Screen);
        }

        const QStringList printedFaces = pdfFaces(printed);
        const QStringList screenFaces = pdfFaces(screen);
        QCOMPARE(printedFaces.size(), screenFaces.size());
        for (const QString& face : printedFaces)
            QVERIFY2(face.contains(QStringLiteral("ZORVIKSheetFace")), qPrintable(face));
        QCOMPARE(renderedPage(printed, 150), renderedPage(screen, 150));
    }

    // A picture of the user's own is printed as it is: one image, stored without
    // loss, the composed bitmap pixel for pixel. Qt's PDF engine used to store it
    // as JPEG.
    void replacedTemplatePrintsWithoutJpegLoss_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<bool>("landscape");
        QTest::addRow("pic4.bmp replaced") << test::riserProject(4) << false;
        QTest::addRow("pic8.bmp replaced") << test::sectionProject(5) << true;
    }

    void replacedTemplatePrintsWithoutJpegLoss()
    {
        QFETCH(ProjectData, data);
        QFETCH(bool, landscape);
        const SheetTemplate& shipped = *ChooseSheetTemplate(data);
        const QString folder = m_dir.filePath(QStringLiteral("program/"));
        const QImage own = test::writeOwnTemplate(folder, shipped);

        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, '.', folder);
        const QString pdf = m_dir.filePath(QStringLiteral("own.pdf"));
        QPageLayout layout;
        printToPdf(sheet, pdf, &layout);
        QCOMPARE(layout.orientation() == QPageLayout::Landscape, landscape);

        const QList<QStringList> images = pdfImages(pdf);
        QCOMPARE(images.size(), 1);
        // page num type width height color comp bpc enc ...
        QCOMPARE(images[0].value(3).toInt(), own.width());
        QCOMPARE(images[0].value(4).toInt(), own.height());
        QCOMPARE(images[0].value(8), QStringLiteral("image")); // Flate; "jpeg" when lossy

        RunHostTool(QStringLiteral("pdfimages"),
                    {QStringLiteral("-png"), pdf, m_dir.filePath(QStringLiteral("image"))});
        const QImage extracted = QImage(m_dir.filePath(QStringLiteral("image-000.png")));
        QCOMPARE(extracted.convertToFormat(QImage::Format_RGB32), sheet.picture());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(ScenePrintTest)
#include "ScenePrintTest.moc"
