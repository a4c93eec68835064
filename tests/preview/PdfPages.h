#pragma once

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

// What pdfinfo says of a PDF file: its pages and the size of its first page.
struct PdfPages {
    int count = 0;
    double width = 0; // points
    double height = 0;

    bool landscape() const { return width > height; }
};

PdfPages readPdfPages(const QString& path);

// The size of every page of a PDF, in points, as pdfinfo reads them.
QList<QSizeF> readPageSizes(const QString& path);

// The text of a PDF file as pdftotext reads it.
QString readPdfText(const QString& path);

// The first page of a PDF rendered by pdftoppm at `dpi`.
QImage renderFirstPage(const QString& path, int dpi);
