#pragma once

#include <QSize>

class QImage;
class QPrinter;

namespace zorvik {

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
void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize, const SheetScene* scene = nullptr);

} // namespace zorvik
