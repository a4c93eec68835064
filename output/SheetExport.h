#pragma once

#include "Errors.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace zorvik {

class AlbumPages;
class NotePages;
struct SheetScene;

enum class ExportFormat { Dxf, Pdf, Svg, Png };

// The resolutions a PNG export accepts, in dots per inch.
inline constexpr int kMinExportDpi = 10;
inline constexpr int kMaxExportDpi = 600;
inline constexpr int kDefaultExportDpi = 300;

// A sheet that cannot be exported in the format asked for.
class SheetExportFormatError : public ZorvikError {
public:
    using ZorvikError::ZorvikError;

    // The user replaced the template `templatePath` with a picture of their own:
    // it has no lines to hand a CAD program.
    static SheetExportFormatError replacedTemplate(const QString& templatePath);
    // A picture given without the scene it was composed from.
    static SheetExportFormatError noDrawing();
};

// Writes the bytes `makeBytes` gives to `path`, the one way every export and
// PDF of ours reaches its file: the file is opened first, so that a folder that
// cannot take it fails before the work, and nothing replaces the file named
// until every byte is on disk; a failure leaves an earlier file as it was.
// Raises FileIoError.
void WriteExportFile(const QString& path, const std::function<QByteArray()>& makeBytes);

// The format a file name asks for by its extension (case-insensitive), if any.
std::optional<ExportFormat> ExportFormatOfPath(const QString& path);

// Writes the composed sheet to `path` in `format`, replacing an existing file
// atomically. `picture` is the composed bitmap (what Image1 shows), `scene` what it
// was composed from; when the picture is not the scene pixel for pixel (the user
// replaced the template), the formats carry the picture, and DXF raises
// SheetExportFormatError naming the replaced template file and offering PDF or PNG
// (a scene without a template: the same error without a name).
// `dpi` is used by PNG only (default 300). Raises the system's own error types
// (FileIoError with the texts of a project file's save) on failure.
//
// DXF: millimetres on the A4 sheet the print uses, in layers for the frame and
// title block, the drawing, the dimensions and the values. PDF: the page of the
// print. SVG: an A4 page in millimetres over the template pixels, lines as
// shapes and every text as text, the same bytes on every target. PNG: the
// sheet's size times dpi / 96, grey when nothing on it has a colour, with the
// resolution stored.
void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene,
                 int dpi = kDefaultExportDpi);

// The same, with the folder the template was read from for the message about a
// replaced one (ExportSheet takes the program's folder), and a calculation note
// whose pages a PDF carries after the sheet's; the other formats leave it out.
void ExportSheet(const QString& path, ExportFormat format, const QImage& picture, const SheetScene& scene, int dpi,
                 const QString& templateFolder, const NotePages* note = nullptr);

// The bytes ExportSheet writes, for those who keep them elsewhere.
QByteArray ExportSheetBytes(ExportFormat format, const QImage& picture, const SheetScene& scene,
                            int dpi = kDefaultExportDpi, const QString& templateFolder = QString(),
                            const NotePages* note = nullptr);

// Prints the sheet as PrintSheet prints it to an A4 PDF file at the printer's
// high resolution, and writes that file to `path` as WriteExportFile does.
void PrintSheetToPdfFile(const QString& path, const QImage& picture, const SheetScene* scene);

// Writes the calculation note's pages alone to `path` as PDF, replacing an
// existing file only once the new one is complete, as ExportSheet does.
void ExportNote(const QString& path, const NotePages& note);

// Writes an object's album to `path` as PDF, in the same way.
void ExportAlbum(const QString& path, const AlbumPages& album);

// The PNG export's picture before it is encoded: the scene painted at `dpi`, or
// a replaced picture scaled to that size.
QImage SheetAtDpi(const QImage& picture, const SheetScene& scene, int dpi);

} // namespace zorvik
