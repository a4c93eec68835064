#pragma once

#include "SheetTemplate.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <vector>

namespace zorvik {

// The web page draws the result sheet as SVG: each template's drawing, made by
// the desktop's drawing code at build time, and the values written onto it
// where the SVG export writes them. The page gets the numbers from the core and
// everything else from here.

// The drawing of `sheet` alone, as the SVG export writes the drawing under a
// sheet's values (the same elements from the same painting code), as an <svg>
// element the page puts inline: sized in template pixels, no XML declaration.
QByteArray TemplateDrawingSvg(const SheetTemplate& sheet);

// The attributes of the export's <text> for a value, as written there.
struct WebSheetFont {
    QString family;
    QString size;
    QString weight;
    QString style;
    QString fill;
};

// Where the export writes a row's value: the x and y (the baseline) of its
// <text>. The white box the desktop paints under a value covers nothing of any
// template's drawing (tests/web), so the page leaves it out.
struct WebSheetRow {
    SheetRow row;
    QString x;
    QString baselineY;
};

struct WebSheetLayout {
    const SheetTemplate* sheet = nullptr;
    QSize size;
    WebSheetFont font;
    std::vector<WebSheetRow> rows;
};

// The layout of `sheet` read back from what the export's own text painting
// writes through the SVG writer for one text per row.
WebSheetLayout WebSheetLayoutOf(const SheetTemplate& sheet);

// The name of the SVG file the page gets for `sheet`: "pic5.svg" for pic5.bmp.
QString WebSheetSvgName(const SheetTemplate& sheet);

// Every template's layout as the page reads it, in the order of
// SheetTemplates(): UTF-8 JSON, the same bytes on every run.
QByteArray WebSheetLayoutJson();

} // namespace zorvik
