// The export of a composed sheet: the format by the file name, PNG at its
// resolution, SVG as lines and text, PDF as the print's page, a user's own
// template in every format, and files replaced only by complete ones.

#include "SheetExport.h"
#include "BitmapFile.h"
#include "ComposeSheet.h"
#include "FileIoError.h"
#include "PdfTools.h"
#include "SheetDrawing.h"
#include "SheetPicture.h"
#include "SheetPrinting.h"
#include "SheetSvg.h"
#include "SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>

using namespace zorvik;

Q_DECLARE_METATYPE(std::optional<ExportFormat>)

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What an SVG file holds: the content of every <text>, and how many <image>s.
struct SvgContent {
    QStringList texts;
    int images = 0;
};

SvgContent readSvg(const QByteArray& bytes)
{
    SvgContent content;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"text")
            content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.name() == u"image")
            ++content.images;
    }
    if (xml.hasError())
        qFatal("SVG is no XML: %s", qPrintable(xml.errorString()));
    return content;
}

// pdfinfo's "Page size:" of a one-page PDF.
QString pageSize(const QString& pdf)
{
    static const QRegularExpression line(QStringLiteral("Page size: *([^\n]*)"));
    return line.match(QString::fromUtf8(test::RunHostTool(QStringLiteral("pdfinfo"), {pdf})))
        .captured(1);
}

// The colour type a PNG file declares: 0 grey, 2 RGB.
int pngColourType(const QString& path)
{
    return int(fileBytes(path).at(25));
}

void addTemplateRows()
{
    QTest::addColumn<ProjectData>("data");
    for (const test::NamedProject& project : test::projectForEachTemplate())
        QTest::newRow(project.name) << project.data;
}

} // namespace

class SheetExportTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void formatOfPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<ExportFormat>>("format");
        QTest::addRow("dxf") << "a.dxf" << std::optional(ExportFormat::Dxf);
        QTest::addRow("upper-case DXF") << "/tmp/Лист.DXF" << std::optional(ExportFormat::Dxf);
        QTest::addRow("mixed-case Pdf") << "a.Pdf" << std::optional(ExportFormat::Pdf);
        QTest::addRow("svg") << "dir.x/a.svg" << std::optional(ExportFormat::Svg);
        QTest::addRow("png") << "a.b.PNG" << std::optional(ExportFormat::Png);
        QTest::addRow("bitmap") << "a.bmp" << std::optional<ExportFormat>();
        QTest::addRow("no extension") << "png" << std::optional<ExportFormat>();
        QTest::addRow("extension of the folder") << "a.png/sheet" << std::optional<ExportFormat>();
        QTest::addRow("extension inside") << "a.dxf.txt" << std::optional<ExportFormat>();
        QTest::addRow("dot only") << "a." << std::optional<ExportFormat>();
    }

    void formatOfPath()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<ExportFormat>, format);
        QCOMPARE(ExportFormatOfPath(path), format);
    }

    // The size is the sheet's times dpi / 96, the resolution is in the file, and
    // at 96 dots per inch the picture is the composed sheet exactly.
    void pngIsTheSceneAtItsResolution_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<int>("dpi");
        const auto projects = test::projectForEachTemplate();
        for (const test::NamedProject& project : projects)
            QTest::addRow("%s at 96 dpi", project.name) << project.data << 96;
        QTest::addRow("riser at 300 dpi") << projects[3].data << 300;
        QTest::addRow("section at 300 dpi") << projects[7].data << 300;
        QTest::addRow("section at 150 dpi") << projects[5].data << 150;
        QTest::addRow("riser at the fewest dpi") << projects[0].data << kMinExportDpi;
    }

    void pngIsTheSceneAtItsResolution()
    {
        QFETCH(ProjectData, data);
        QFETCH(int, dpi);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        const QString path = m_dir.filePath(QStringLiteral("sheet.png"));
        ExportSheet(path, ExportFormat::Png, sheet.picture(), *sheet.scene(), dpi);

        const QImage png(path);
        QCOMPARE(pngColourType(path), 0);
        const QSize size = sheet.picture().size();
        QCOMPARE(png.size(),
                 QSize(int(std::lround(size.width() * dpi / 96.0)), int(std::lround(size.height() * dpi / 96.0))));
        QCOMPARE(png.dotsPerMeterX(), int(std::lround(dpi / 0.0254)));
        QCOMPARE(png.dotsPerMeterY(), int(std::lround(dpi / 0.0254)));
        if (dpi == 96)
            QCOMPARE(png.convertToFormat(QImage::Format_RGB32), sheet.picture());
    }

    // Every value is text in the SVG, and our own drawings are lines, never a picture.
    void svgHasEveryRowAsText_data() { addTemplateRows(); }

    void svgHasEveryRowAsText()
    {
        QFETCH(ProjectData, data);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        const QString path = m_dir.filePath(QStringLiteral("sheet.svg"));
        ExportSheet(path, ExportFormat::Svg, sheet.picture(), *sheet.scene());

        const SvgContent svg = readSvg(fileBytes(path));
        QCOMPARE(svg.images, 0);
        for (const SheetText& text : sheet.scene()->texts)
            QVERIFY2(svg.texts.contains(text.text), qPrintable(text.text));
        // The drawing's own labels are text too.
        QVERIFY(svg.texts.size() > int(sheet.scene()->texts.size()) + 10);
        QVERIFY(svg.texts.join(u' ').contains(QStringLiteral("Условные обозначения")));
    }

    // The exported PDF is the page the print makes: the same paper and orientation,
    // the same text, and no picture in it.
    void pdfIsThePrintedPage_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addColumn<bool>("landscape");
        QTest::addRow("riser") << test::riserProject(2) << false;
        QTest::addRow("section") << test::sectionProject(5) << true;
    }

    void pdfIsThePrintedPage()
    {
        if (!test::HostToolsReachable())
            QSKIP("reads the PDF with this machine's Poppler tools");
        QFETCH(ProjectData, data);
        QFETCH(bool, landscape);
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        const QString exported = m_dir.filePath(QStringLiteral("export.pdf"));
        ExportSheet(exported, ExportFormat::Pdf, sheet.picture(), *sheet.scene());

        const QString printed = m_dir.filePath(QStringLiteral("print.pdf"));
        test::printToPdf(sheet, printed);

        const QString size = pageSize(exported);
        QCOMPARE(size, pageSize(printed));
        QCOMPARE(size, landscape ? QStringLiteral("842 x 595 pts (A4)") : QStringLiteral("595 x 842 pts (A4)"));
        const QString text = test::pdfText(exported);
        QCOMPARE(text, test::pdfText(printed));
        for (const SheetText& row : sheet.scene()->texts)
            QVERIFY2(text.contains(row.text), qPrintable(row.text));
        QCOMPARE(test::pdfImages(exported).size(), 0);
    }

    // A template the user replaced is no drawing of ours: PNG and PDF carry the
    // picture without loss, SVG embeds it under the values as text, and DXF,
    // which has nothing to draw it with, says so and names the file.
    void replacedTemplateInEveryFormat_data()
    {
        QTest::addColumn<ProjectData>("data");
        QTest::addRow("pic2.bmp replaced") << test::riserProject(2);
        QTest::addRow("pic8.bmp replaced") << test::sectionProject(5);
    }

    void replacedTemplateInEveryFormat()
    {
        if (!test::HostToolsReachable())
            QSKIP("reads the PDF with this machine's Poppler tools");
        QFETCH(ProjectData, data);
        const QString folder = m_dir.filePath(QStringLiteral("program/"));
        test::writeOwnTemplate(folder, *ChooseSheetTemplate(data));
        ImageSheet sheet;
        ComposeSheetWithSeparator(data, sheet, ',', folder);
        const SheetScene& scene = *sheet.scene();

        const QString png = m_dir.filePath(QStringLiteral("own.png"));
        ExportSheet(png, ExportFormat::Png, sheet.picture(), scene, 96);
        QCOMPARE(pngColourType(png), 2);
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), sheet.picture());
        ExportSheet(png, ExportFormat::Png, sheet.picture(), scene, 192);
        QCOMPARE(QImage(png).size(), sheet.picture().size() * 2);
        QCOMPARE(QImage(png).pixel(2 * 150, 2 * 430), sheet.picture().pixel(150, 430));

        const QString pdf = m_dir.filePath(QStringLiteral("own.pdf"));
        ExportSheet(pdf, ExportFormat::Pdf, sheet.picture(), scene);
        const QList<QStringList> images = test::pdfImages(pdf);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images[0].value(8), QStringLiteral("image")); // Flate; "jpeg" when lossy

        const QString svg = m_dir.filePath(QStringLiteral("own.svg"));
        ExportSheet(svg, ExportFormat::Svg, sheet.picture(), scene);
        const SvgContent content = readSvg(fileBytes(svg));
        QCOMPARE(content.images, 1);
        QCOMPARE(content.texts.size(), qsizetype(scene.texts.size()));
        for (const SheetText& text : scene.texts)
            QVERIFY(content.texts.contains(text.text));

        // The DXF is refused before anything replaces the file already there.
        const QString dxf = m_dir.filePath(QStringLiteral("own.dxf"));
        QFile old(dxf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        old.close();
        const QString name = QString::fromUtf8(scene.sheet->fileName);
        try {
            ExportSheet(dxf, ExportFormat::Dxf, sheet.picture(), scene, kDefaultExportDpi, folder);
            QFAIL("a replaced template exported as DXF");
        } catch (const SheetExportFormatError& e) {
            const QString message = QString::fromStdString(e.what());
            QVERIFY2(message.contains(QDir::toNativeSeparators(folder + name)), e.what());
            QVERIFY2(message.contains(QStringLiteral("PDF")) && message.contains(QStringLiteral("PNG")), e.what());
        }
        QCOMPARE(fileBytes(dxf), QByteArray("an older export"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")),
                 QStringList());
    }

    // A picture handed over without its scene is exported as a picture; DXF,
    // which has no lines for it, refuses.
    void pictureWithoutSceneIsAPicture()
    {
        if (!test::HostToolsReachable())
            QSKIP("reads the PDF with this machine's Poppler tools");
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::white);
        picture.setPixel(10, 10, qRgb(200, 0, 0));
        const SheetScene none;
        QVERIFY_THROWS_EXCEPTION(SheetExportFormatError, ExportSheetBytes(ExportFormat::Dxf, picture, none));
        const QString png = m_dir.filePath(QStringLiteral("picture.png"));
        ExportSheet(png, ExportFormat::Png, picture, none, 96);
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), picture);
        QCOMPARE(readSvg(ExportSheetBytes(ExportFormat::Svg, picture, none)).images, 1);
        const QString pdf = m_dir.filePath(QStringLiteral("picture.pdf"));
        ExportSheet(pdf, ExportFormat::Pdf, picture, none);
        QCOMPARE(test::pdfImages(pdf).size(), 1);
    }

    // The errors of a project file's save, with its texts.
    void unwritablePathsRaiseTheSaveErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addRow("missing folder") << "missing/sheet.png"
                                        << "Invalid filename";
        QTest::addRow("a folder") << "folder.png"
                                  << "File access denied";
    }

    void unwritablePathsRaiseTheSaveErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.png")));
        ImageSheet sheet;
        ProjectData data = test::sectionProject(2);
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        try {
            ExportSheet(m_dir.filePath(name), ExportFormat::Png, sheet.picture(), *sheet.scene());
            QFAIL("no error");
        } catch (const FileIoError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }

    // An export replaces the file before it in one step, and keeps nothing else.
    void exportReplacesAnEarlierFile()
    {
        ImageSheet sheet;
        ProjectData data = test::riserProject(3);
        ComposeSheetWithSeparator(data, sheet, ',', test::builtTemplateFolder());
        // An SVG much smaller than the old file.
        const ExportFormat format = ExportFormat::Svg;
        const QString path = m_dir.filePath(QStringLiteral("replace.svg"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        ExportSheet(path, format, sheet.picture(), *sheet.scene());
        QCOMPARE(fileBytes(path), ExportSheetBytes(format, sheet.picture(), *sheet.scene()));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tmp")),
                 QStringList());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(SheetExportTest)

#include "SheetExportTest.moc"
