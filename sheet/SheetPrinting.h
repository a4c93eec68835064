#pragma once

#include <QSize>

class QImage;
class QPrinter;

namespace zorvik {

// Prints the sheet as one page: landscape exactly when the picture is wider than
// high (whatever a dialog chose), the bitmap stretched over the whole printable
// area, width and height scaled separately. An empty sheet prints one blank page
// in the orientation of `imageSize`, the size the picture last had. The job has
// no document name. Raises ZorvikError when the printer refuses the orientation
// or the job.
void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize);

} // namespace zorvik
