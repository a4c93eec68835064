/*
 * Turns a composed sheet into the bytes of a DXF, PDF, SVG or PNG file and writes them to disk.
 * ExportSheet opens the target, has ExportSheetBytes build the whole result in memory, then writes
 * and closes. What is drawn depends on whether the picture is exactly what its scene paints: if
 * so, the scene is painted afresh; if not, the picture's own pixels are used and DXF is refused.
 */
#include "SheetExport.h"

#include "ComposeSheet.h"
#include "SheetDxf.h"
#include "SheetPrinting.h"
#include "SheetScene.h"
#include "TextLineFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace zorvik {

namespace {

constexpr qreal kScreenDpi = 96.0;
constexpr qreal kInchMetres = 0.0254;

// Opens the buffer in the same expression that hands it over, so each writer starts with a device
// it can write to.
QBuffer& openedBuffer(QBuffer& buffer)
{
    buffer.open(QIODevice::WriteOnly);
    return buffer;
}

QByteArray pdfBytes(const QImage& picture, const SheetScene* scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QPdfWriter writer(&openedBuffer(buffer));
    writer.setPageLayout(SheetPdfPageLayout(picture.size()));
    writer.setResolution(SheetPdfResolution());
    QPainter painter;
    if (!painter.begin(&writer))
        throw ZorvikError("Printing failed");
    PaintSheetPage(painter, QRect(0, 0, writer.width(), writer.height()), picture, scene);
    // Ending the painter completes the PDF document, so it has to happen before the bytes are
    // returned.
    if (!painter.end())
        throw ZorvikError("Printing failed");
    return bytes;
}

// The scene painted at `dpi` when there is one, else the picture scaled to that size.
QImage atDpi(const QImage& picture, const SheetScene* scene, int dpi)
{
    // Template pixels count as 96 to the inch: a picture 1000 wide at 300 dpi becomes 3125 wide,
    // and at 96 dpi the size stays the same.
    const QSize size(int(std::lround(picture.width() * dpi / kScreenDpi)),
                     int(std::lround(picture.height() * dpi / kScreenDpi)));
    // Nearest-pixel scaling blends no neighbours, so a picture without colour stays without it and
    // lines keep hard edges.
    if (scene == nullptr)
        return size == picture.size() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // Each axis gets its own factor because the sizes were rounded separately: 801 by 600 at 150
    // dpi becomes 1252 by 938, and one common factor would miss an edge slightly.
    if (size != picture.size())
        painter.scale(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    PaintSheetScene(painter, *scene);
    painter.end();
    return image;
}

QByteArray pngBytes(const QImage& picture, const SheetScene* scene, int dpi)
{
    QImage image = atDpi(picture, scene, dpi);
    // Eight bits a pixel where the sheet has no colour, which is the rule for
    // the shipped drawings; a user's coloured template keeps its colours.
    image = image.isGrayscale() ? image.convertToFormat(QImage::Format_Grayscale8)
                                : image.convertToFormat(QImage::Format_RGB888);
    // PNG stores its resolution per metre: 300 dpi gives 11811, 96 dpi gives 3780.
    const int dotsPerMetre = int(std::lround(dpi / kInchMetres));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&openedBuffer(buffer), "png");
    if (!writer.write(image))
        throw ZorvikError("Stream write error");
    return bytes;
}

QByteArray svgBytes(const QImage& picture, const SheetScene& scene, bool shipped)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&openedBuffer(buffer));
    generator.setSize(picture.size());
    generator.setViewBox(QRect(QPoint(0, 0), picture.size()));
    generator.setResolution(int(kScreenDpi));
    QPainter painter;
    if (!painter.begin(&generator))
        throw ZorvikError("Stream write error");
    if (shipped) {
        PaintSheetScene(painter, scene);
    } else {
        // The picture already carries the values; written again as text on top
        // of it, they can be found and copied.
        painter.drawImage(QPoint(0, 0), picture);
        PaintSheetTexts(painter, scene);
    }
    // The generator writes the document out when painting ends, so the bytes are complete only
    // after this.
    painter.end();
    return bytes;
}

} // namespace

SheetExportFormatError SheetExportFormatError::replacedTemplate(const QString& templatePath)
{
    return SheetExportFormatError(
        QStringLiteral("The sheet template \"%1\" has been replaced by a picture, which cannot be written as "
                       "DXF lines and text. Export the sheet as PDF or PNG instead.")
            .arg(templatePath)
            .toStdString());
}

// Judges by what follows the last dot, in any letter case: "plan.v2.PDF" is a PDF. A name without
// a known suffix gives nullopt.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"dxf")
        return ExportFormat::Dxf;
    if (suffix == u"pdf")
        return ExportFormat::Pdf;
    if (suffix == u"svg")
        return ExportFormat::Svg;
    if (suffix == u"png")
        return ExportFormat::Png;
    return std::nullopt;
}

QImage SheetAtDpi(const QImage& picture, const SheetScene& scene, int dpi)
{
    return atDpi(picture, IsPictureOfScene(picture, scene) ? &scene : nullptr, dpi);
}

QByteArray ExportSheetBytes(ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi,
                            const QString& templateFolder)
{
    if (picture.isNull())
        throw ZorvikError("There is no sheet to export");
    // The range is checked for every format, though only PNG uses the value.
    if (dpi < kMinExportDpi || dpi > kMaxExportDpi)
        throw ZorvikError("The resolution must lie between " + std::to_string(kMinExportDpi) + " and " +
                          std::to_string(kMaxExportDpi) + " dots per inch");
    const bool shipped = IsPictureOfScene(picture, scene);
    switch (format) {
    case ExportFormat::Dxf:
        if (!shipped) {
            // The folder serves only to name the replaced template in the message; an empty one
            // stands for the program's own folder.
            const QString folder = templateFolder.isEmpty() ? ProgramFolder() : templateFolder;
            const QString name = scene.sheet ? QString::fromUtf8(scene.sheet->fileName) : QString();
            throw SheetExportFormatError::replacedTemplate(QDir::toNativeSeparators(QDir(folder).filePath(name)));
        }
        return SheetDxf(scene);
    case ExportFormat::Pdf: return pdfBytes(picture, shipped ? &scene : nullptr);
    case ExportFormat::Svg: return svgBytes(picture, scene, shipped);
    case ExportFormat::Png: return pngBytes(picture, shipped ? &scene : nullptr, dpi);
    }
    // Reached only by a format without a case above.
    return {};
}

void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi)
{
    ExportSheet(path, format, picture, scene, dpi, QString());
}

void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi,
                 const QString& templateFolder)
{
    // Opened first, so that a folder that cannot take the file fails before the
    // work; nothing replaces the file named until every byte is on disk.
    TextLineFile file = TextLineFile::openForWriting(QFile::encodeName(path).toStdString());
    // The result is complete before the first write, so a refused format or resolution throws
    // before anything reaches the file.
    const QByteArray bytes = ExportSheetBytes(format, picture, scene, dpi, templateFolder);
    // The length goes along because PNG data holds zero bytes, at which a plain C string would
    // end.
    file.WriteBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    file.close();
}

} // namespace zorvik
