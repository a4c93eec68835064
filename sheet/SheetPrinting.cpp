#include "SheetPrinting.h"

#include "Errors.h"
#include "SheetScene.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace zorvik {

void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize, const SheetScene* scene)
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
    if (!sheet.isNull()) {
        if (scene != nullptr && IsPictureOfScene(sheet, *scene)) {
            painter.scale(qreal(area.width()) / sheet.width(), qreal(area.height()) / sheet.height());
            PaintSheetScene(painter, *scene);
        } else {
            // Qt's PDF engine, which also makes what goes to a CUPS printer,
            // stores a many-coloured image as JPEG unless told otherwise.
            painter.setRenderHint(QPainter::LosslessImageRendering);
            painter.drawImage(area, sheet);
        }
    }
    if (!painter.end())
        throw ZorvikError("Printing failed");
}

} // namespace zorvik
