/*
 * Turns a composed sheet into the bytes of a DXF, PDF, SVG or PNG file and puts them on disk;
 * printed PDFs, notes and albums reach their files the same way. ExportSheet and its siblings hand
 * WriteExportFile a callback that makes the bytes, so the target is open before the work starts.
 * ExportSheetBytes checks the input and compares the picture with the scene once. That answer
 * decides whether the PDF and PNG helpers get the scene to paint afresh or a null pointer, which
 * makes them use the bitmap. Failures travel up as exceptions.
 */
#include "SheetExport.h"

#include "AlbumPages.h"
#include "ComposeSheet.h"
#include "CorePath.h"
#include "NotePages.h"
#include "PdfBytes.h"
#include "SheetDxf.h"
#include "SheetPrinting.h"
#include "SheetScene.h"
#include "SheetSvg.h"
#include "TextLineFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <png.h>

#include <cmath>

namespace zorvik {

namespace {

// The picture's pixels count as 96 to the inch, so an export at 300 dpi enlarges it 3.125 times.
constexpr qreal kScreenDpi = 96.0;
constexpr qreal kInchMetres = 0.0254;

QByteArray pdfBytes(const QImage& picture, const SheetScene* scene, const NotePages* note)
{
    return PdfBytes(SheetPdfPageLayout(picture.size()), SheetPdfResolution(), [&](QPainter& painter, QPdfWriter& writer) {
        PaintSheetPage(painter, QRect(0, 0, writer.width(), writer.height()), picture, scene);
        // The writer was set up with the sheet's layout, which may be landscape, so the note
        // passes its own for the pages that follow.
        if (note != nullptr) {
            const QPageLayout layout = NotePageLayout();
            PaintNotePages(painter, writer, *note, true, &layout);
        }
    });
}

// The scene painted at `dpi` when there is one, else the picture scaled to that size.
QImage atDpi(const QImage& picture, const SheetScene* scene, int dpi)
{
    // Each side is rounded by itself: 1001 pixels at 150 dpi give 1564.06, so 1564. The two scale
    // factors can therefore differ slightly.
    const QSize size(int(std::lround(picture.width() * dpi / kScreenDpi)),
                     int(std::lround(picture.height() * dpi / kScreenDpi)));
    // At 96 dpi the picture goes back as it is. Fast scaling only repeats or drops pixels and
    // blends none, so a grey picture stays grey for greyOrRgb.
    if (scene == nullptr)
        return size == picture.size() ? picture : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A new QImage has undefined pixels and nothing fills it here, so the background depends on
    // what PaintSheetScene paints.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    // The scene is painted in the picture's pixel coordinates. Dividing the rounded size by the
    // picture's, instead of using dpi / 96, makes its far edges meet the image's edges.
    if (size != picture.size())
        painter.scale(qreal(size.width()) / picture.width(), qreal(size.height()) / picture.height());
    PaintSheetScene(painter, *scene);
    // The painter is destroyed only after the return value is formed, so it has to let go of the
    // image here.
    painter.end();
    return image;
}

// Eight bits a pixel where the sheet has no colour, which is the rule for the
// shipped drawings; a user's coloured template keeps its colours. One pass that
// gives up at the first coloured pixel: Qt's own conversion to grey weighs every
// pixel's channels, which on a sheet at 300 dpi takes longer than the painting.
QImage greyOrRgb(const QImage& image)
{
    // One 32-bit layout for whatever comes in, so that the loop can read each row as QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage grey(rgb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = grey.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = from[x];
            // A pixel is grey only when all three channels are equal; 200, 200, 201 already counts
            // as colour. The grey rows filled so far are then dropped and the whole image becomes
            // RGB.
            if (qRed(pixel) != qBlue(pixel) || qGreen(pixel) != qBlue(pixel))
                return rgb.convertToFormat(QImage::Format_RGB888);
            to[x] = uchar(qBlue(pixel));
        }
    }
    return grey;
}

// Called by libpng for each piece of output; the pointer it gets back is the QByteArray that
// encodePng registered with png_set_write_fn.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// A byte array has nothing to flush, but passing null instead would make libpng use its default,
// which takes the same pointer for a FILE.
void flushNothing(png_structp)
{
}

// A PNG file of a grey or RGB image with its resolution, written with libpng
// itself: Qt's writer tries every row filter on every row, which at 300 dpi
// takes three times as long as the painting and the rest of the export. One
// filter and zlib's fastest level make a file a quarter larger than Qt's.
// False where libpng fails.
bool encodePng(const QImage& image, int dotsPerMetre, QByteArray& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure by jumping back here; nothing on this frame has
    // a destructor to skip.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        // Reached with a null `info`, which this call accepts, or by a jump from any libpng call
        // below. `bytes` may then hold part of a file, so the caller must not use it after false.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, appendPngBytes, flushNothing);
    const bool grey = image.format() == QImage::Format_Grayscale8;
    // Whatever is not Grayscale8 is declared as three bytes a pixel, so the image must be
    // Grayscale8 or RGB888, as greyOrRgb returns it.
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 grey ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, png_uint_32(dotsPerMetre), png_uint_32(dotsPerMetre), PNG_RESOLUTION_METER);
    // This filter stores the difference from the row above, so repeated rows turn into zeros,
    // which compress well even at level 1.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // Rows go one at a time because QImage pads each to a multiple of four bytes: 3001 RGB pixels
    // take 9003 bytes in a 9004-byte row.
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, image.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

QByteArray pngBytes(const QImage& picture, const SheetScene* scene, int dpi)
{
    const QImage image = greyOrRgb(atDpi(picture, scene, dpi));
    QByteArray bytes;
    // PNG stores whole dots per metre: 300 / 0.0254 is 11811.02, written as 11811.
    if (!encodePng(image, int(std::lround(dpi / kInchMetres)), bytes))
        throw ZorvikError("Stream write error");
    return bytes;
}

} // namespace

// An exception from `makeBytes` or the write leaves before close(), so the new file is never
// completed; close() has to stay the last step.
void WriteExportFile(const QString& path, const std::function<QByteArray()>& makeBytes)
{
    TextLineFile file = TextLineFile::openForWriting(CorePath(path));
    const QByteArray made = makeBytes();
    file.WriteBytes(std::string_view(made.constData(), std::size_t(made.size())));
    file.close();
}

SheetExportFormatError SheetExportFormatError::replacedTemplate(const QString& templatePath)
{
    return SheetExportFormatError(
        QStringLiteral("The sheet template \"%1\" has been replaced by a picture, which cannot be written as "
                       "DXF lines and text. Export the sheet as PDF or PNG instead.")
            .arg(templatePath)
            .toStdString());
}

SheetExportFormatError SheetExportFormatError::noDrawing()
{
    return SheetExportFormatError("The sheet was not composed from a template of this program, so it has no "
                                  "lines to write as DXF. Export the sheet as PDF or PNG instead.");
}

std::optional<ExportFormat> ExportFormatOfPath(const QString& path)
{
    // Only the part after the last dot counts: "plan.v2.PDF" is a PDF, while "plan.pdf.bak" and a
    // name without a dot give no format.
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

// Makes the same choice between scene and bitmap as ExportSheetBytes, but leaves the range check
// on `dpi` to the caller.
QImage SheetAtDpi(const QImage& picture, const SheetScene& scene, int dpi)
{
    return atDpi(picture, IsPictureOfScene(picture, scene) ? &scene : nullptr, dpi);
}

QByteArray ExportSheetBytes(ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi,
                            const QString& templateFolder, const NotePages* note)
{
    if (picture.isNull())
        throw ZorvikError("There is no sheet to export");
    // Both limits are allowed, and the check holds for every format, even those that do not use
    // `dpi`.
    if (dpi < kMinExportDpi || dpi > kMaxExportDpi)
        throw ZorvikError("The resolution must lie between " + std::to_string(kMinExportDpi) + " and " +
                          std::to_string(kMaxExportDpi) + " dots per inch");
    const bool shipped = IsPictureOfScene(picture, scene);
    switch (format) {
    case ExportFormat::Dxf:
        // Has to come before the next check, which reads the template's file name through this
        // pointer.
        if (scene.sheet == nullptr)
            throw SheetExportFormatError::noDrawing();
        if (!shipped) {
            const QString folder = templateFolder.isEmpty() ? ProgramFolder() : templateFolder;
            const QString name = QString::fromUtf8(scene.sheet->fileName);
            throw SheetExportFormatError::replacedTemplate(QDir::toNativeSeparators(QDir(folder).filePath(name)));
        }
        return SheetDxf(scene);
    case ExportFormat::Pdf: return pdfBytes(picture, shipped ? &scene : nullptr, note);
    case ExportFormat::Svg: return SheetSvgBytes(picture, scene, shipped);
    case ExportFormat::Png: return pngBytes(picture, shipped ? &scene : nullptr, dpi);
    }
    return {};
}

void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi)
{
    // The empty folder selects the other overload, and ExportSheetBytes replaces it with the
    // program's folder if the error needs a path.
    ExportSheet(path, format, picture, scene, dpi, QString());
}

void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi,
                 const QString& templateFolder, const NotePages* note)
{
    // Capturing by reference works because the callback runs before WriteExportFile returns.
    WriteExportFile(path, [&] { return ExportSheetBytes(format, picture, scene, dpi, templateFolder, note); });
}

void PrintSheetToPdfFile(const QString& path, const QImage& picture, const SheetScene* scene)
{
    WriteExportFile(path, [&] {
        // The printer writes a file of its own, read back once it is complete.
        const QTemporaryDir work;
        if (!work.isValid())
            throw ZorvikError("Cannot create a temporary folder: " + work.errorString().toStdString());
        const QString printed = work.filePath(QStringLiteral("sheet.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // PrintSheet ends the painter before it returns, so the file is complete when it is opened
        // below.
        PrintSheet(printer, picture, picture.size(), scene);
        QFile file(printed);
        if (!file.open(QIODevice::ReadOnly))
            throw ZorvikError("Printing failed");
        // The bytes are read before `work` goes out of scope and deletes the folder with the file.
        return file.readAll();
    });
}

void ExportNote(const QString& path, const NotePages& note)
{
    WriteExportFile(path, [&] { return NotePdfBytes(note); });
}

void ExportAlbum(const QString& path, const AlbumPages& album)
{
    WriteExportFile(path, [&] { return AlbumPdfBytes(album); });
}

} // namespace zorvik
