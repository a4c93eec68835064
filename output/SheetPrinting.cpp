/*
 * Paints a sheet onto a page, for a printer and for PDF export alike, and supplies the A4 layout
 * and resolution that the PDF export uses. PrintSheet sets the orientation, begins the job, paints
 * the sheet through PaintSheetPage, then adds the note's pages, if any.
 */
#include "SheetPrinting.h"

#include "Errors.h"
#include "NotePages.h"
#include "SheetScene.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace zorvik {

namespace {

// A square image counts as portrait.
QPageLayout::Orientation orientationOf(QSize imageSize)
{
    return imageSize.width() > imageSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

void PaintSheetPage(QPainter& painter, const QRect& area, const QImage& sheet, const SheetScene* scene)
{
    if (sheet.isNull())
        return;
    painter.save();
    if (scene != nullptr && IsPictureOfScene(sheet, *scene)) {
        // Moving before scaling keeps the offset in the page's units. An area 9000 wide for a
        // sheet of 1000 pixels scales by 9.
        painter.translate(area.topLeft());
        painter.scale(qreal(area.width()) / sheet.width(), qreal(area.height()) / sheet.height());
        PaintSheetScene(painter, *scene, SheetFaces::Print);
    } else {
        // Qt's PDF engine, which also makes what goes to a CUPS printer,
        // stores a many-coloured image as JPEG unless told otherwise.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.drawImage(area, sheet);
    }
    painter.restore();
}

void BeginPrinting(QPainter& painter, QPrinter& printer)
{
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw ZorvikError("Cannot create file \"" + printer.outputFileName().toStdString() + "\"");
        throw ZorvikError("Printing failed");
    }
}

void PrintSheet(QPrinter& printer, const QImage& sheet, QSize imageSize, const SheetScene* scene, const NotePages* note)
{
    printer.setDocName(QString());
    // Must precede reading the width and height, which swap with the orientation.
    if (!printer.setPageOrientation(orientationOf(imageSize)))
        throw ZorvikError("Operation not supported on selected printer");

    // The printable area in the chosen orientation, read before the job begins.
    const QRect area(0, 0, printer.width(), printer.height());

    QPainter painter;
    BeginPrinting(painter, printer);
    PaintSheetPage(painter, area, sheet, scene);
    if (note != nullptr)
        PaintNotePages(painter, printer, *note, true);
    // The end of the job can fail too, so its result is checked.
    if (!painter.end())
        throw ZorvikError("Printing failed");
}

QPageLayout SheetPdfPageLayout(QSize imageSize)
{
    // This printer never starts a job; it is only asked for its layout, so export and print share
    // the same page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientationOf(imageSize));
    return printer.pageLayout();
}

int SheetPdfResolution()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    return printer.resolution();
}

} // namespace zorvik
