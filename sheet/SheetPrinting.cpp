#include "SheetPrinting.h"

#include "Errors.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace zorvik {

void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize)
{
    const bool landscape = imageSize.width() > imageSize.height();
    printer.setDocName(QString());
    if (!printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait))
        throw ZorvikError("Operation not supported on selected printer");

    // The printable area in the chosen orientation, read before the job begins.
    const QRect area(0, 0, printer.width(), printer.height());

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw ZorvikError("Cannot create file \"" + printer.outputFileName().toStdString() + "\"");
        throw ZorvikError("Printing failed");
    }
    if (!sheet.isNull())
        painter.drawImage(area, sheet);
    if (!painter.end())
        throw ZorvikError("Printing failed");
}

} // namespace zorvik
