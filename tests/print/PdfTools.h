#pragma once

// What the print and export tests read PDF files with (poppler-utils), how they
// print a sheet as the preview does, and the user's own template they replace a
// shipped one with.

#include "BitmapFile.h"
#include "HostTool.h"
#include "SheetDrawing.h"
#include "SheetPicture.h"
#include "SheetPrinting.h"
#include "SheetTemplate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

namespace zorvik::test {

// The rows of `pdfimages -list` below its two header lines, split into columns.
inline QList<QStringList> pdfImages(const QString& pdf)
{
    QList<QStringList> images;
    const QStringList lines =
        QString::fromUtf8(RunHostTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}))
            .split(u'\n');
    for (qsizetype i = 2; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            images << lines[i].split(u' ', Qt::SkipEmptyParts);
    return images;
}

// The text in the order it was drawn: pdftotext's default reading order joins
// words by where they stand, and takes "l =" and "8 м" a hair lower for "l= 8м".
inline QString pdfText(const QString& pdf)
{
    return QString::fromUtf8(
        RunHostTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
}

// Points the printer at an A4 PDF file.
inline void setA4PdfOutput(QPrinter& printer, const QString& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Prints the sheet as the preview's "ПЕЧАТЬ" does, to an A4 PDF file.
inline void printToPdf(const SheetPicture& sheet, const QString& pdf, QPageLayout* layout = nullptr)
{
    QPrinter printer(QPrinter::HighResolution);
    setA4PdfOutput(printer, pdf);
    PrintSheet(printer, sheet.picture(), sheet.picture().size(), sheet.scene());
    if (layout)
        *layout = printer.pageLayout();
}

// The shipped drawing of `shipped` with a photograph-like patch of many colours
// on it, written into `folder` (made if need be) under the template's name, as a
// user replaces a template; the picture.
inline QImage writeOwnTemplate(const QString& folder, const SheetTemplate& shipped)
{
    QDir().mkpath(folder);
    QImage own = DrawSheetTemplate(shipped);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 200; ++x)
            own.setPixel(100 + x, 400 + y, qRgb(x, (x * y) % 256, (y * 2) % 256));
    QFile file(QDir(folder).filePath(QString::fromUtf8(shipped.fileName.data(), qsizetype(shipped.fileName.size()))));
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeBitmap24(own)) < 0)
        qFatal("cannot write the user's template");
    return own;
}

} // namespace zorvik::test
