#pragma once

#include <QRect>
#include <QSize>

class QImage;
class QPainter;
class QPageLayout;
class QPrinter;

namespace zorvik {

class NotePages;
struct SheetScene;

// Prints the sheet as one page: landscape exactly when the picture is wider than
// high (whatever a dialog chose), stretched over the whole printable area, width
// and height scaled separately. An empty sheet prints one blank page in the
// orientation of `imageSize`, the size the picture last had. The job has no
// document name. Raises ZorvikError when the printer refuses the orientation or
// the job.
//
// When `scene` is what the picture was composed from and the picture is that
// scene pixel for pixel (the template is the one the program ships), the scene
// is painted at the printer's own resolution: lines as vectors, values as text
// in an embedded font. Any other picture goes to the printer as its bitmap,
// losslessly.
//
// With `note`, the note's pages follow the sheet's in the same job, in portrait.
void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize, const SheetScene* scene = nullptr,
                const NotePages* note = nullptr);

// Begins `painter` on `printer`; raises ZorvikError, naming the output file
// when the printer writes one, when the printer refuses.
void BeginPrinting(QPainter& painter, QPrinter& printer);

// What PrintSheet puts on its page, painted over `area` of a begun painter: the
// scene at the device's resolution when the picture is that scene, else the
// picture losslessly. Nothing for a null picture.
void PaintSheetPage(QPainter& painter, const QRect& area, const QImage& sheet, const SheetScene* scene);

// The page PrintSheet prints a picture of `imageSize` on when the printer is a
// PDF file of A4 paper at the printer's high resolution, as the "pdf" command
// and the export give it.
QPageLayout SheetPdfPageLayout(QSize imageSize);
int SheetPdfResolution();

} // namespace zorvik
