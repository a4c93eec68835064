#pragma once

#include "SheetLayer.h"
#include "SheetPrintFace.h"

#include <QFont>
#include <QPainter>
#include <QSize>
#include <QString>

namespace zorvik::drawing {

enum class Align { Left, Right, Center };
enum class Side { Left, Right, Up, Down };

// A white sheet with the strokes of a pipeline drawing, in template pixels on
// whatever the painter paints on; its transform scales the sheet to a device.
// Straight lines along the axes are filled pixel rows, so that on a bitmap of
// the template's size they end exactly where they are meant to and leave the
// room around the value positions untouched.
class Canvas {
public:
    // Paints the white sheet of `size` at once; the painter gets its state back
    // when the canvas goes. Texts are measured in their fonts and painted in
    // those fonts' `faces`.
    Canvas(QPainter& painter, QSize size, SheetFaces faces = SheetFaces::Screen);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // What is painted while the scope lives belongs to `layer`: a hint for a
    // device that sorts a sheet into layers, which no bitmap sees.
    SheetLayerScope layer(SheetLayer layer) { return SheetLayerScope(m_painter, layer); }

    // Lines, inclusive of both end points.
    void hline(int x1, int x2, int y, int thickness = 1);
    void vline(int x, int y1, int y2, int thickness = 1);
    void rect(int x1, int y1, int x2, int y2, int thickness = 1);
    void dashedH(int x1, int x2, int y, int dash = 6, int gap = 4);
    void dashedV(int x, int y1, int y2, int dash = 6, int gap = 4);
    void dashDotV(int x, int y1, int y2);
    void dashDotH(int x1, int x2, int y);
    void line(QPointF a, QPointF b, qreal width = 1.0);
    void dashedCurve(QPointF from, QPointF control, QPointF to);

    // Pipes are drawn three pixels thick, centred on their axis.
    void pipeH(int x1, int x2, int y);
    void pipeV(int x, int y1, int y2);

    // A filled arrowhead whose tip is at (x, y), pointing towards `side`.
    void arrow(int x, int y, Side side);

    // A dimension along x between x1 and x2 on the line y, with extension lines
    // that start at fromY1 and fromY2 and run 3 pixels past the line.
    void dimH(int x1, int x2, int y, int fromY1, int fromY2);
    // A dimension along y between y1 and y2 on the line x, with extension lines
    // from fromX1 and fromX2.
    void dimV(int y1, int y2, int x, int fromX1, int fromX2);
    // A dimension too short for arrows inside: arrows point in from outside.
    void dimHOutside(int x1, int x2, int y);

    // Symbols on a pipe.
    void fixedSupportH(int x, int y);
    void fixedSupportV(int x, int y);
    void slidingSupportH(int x, int y);
    void slidingSupportV(int x, int y);
    // A zigzag break line across a horizontal pipe at x, or a vertical one at y.
    void breakAcrossH(int x, int yCentre, int halfLength);
    void breakAcrossV(int y, int xCentre, int halfLength);
    // Where a drawn pipe is cut off: a short S-shaped break at its end.
    void pipeEndH(int x, int y);
    void pipeEndV(int x, int y);

    // A floor slab: a hatched band between x1 and x2, from y to y + thickness.
    void slab(int x1, int x2, int y, int thickness);
    // A heating appliance with its fins, connections on its left side.
    void heater(int x1, int y1, int x2, int y2);
    // A valve symbol on a horizontal pipe.
    void valveH(int xCentre, int y);

    void text(int x, int y, const QString& text, const QFont& font, Align align = Align::Left);

private:
    void dimension(bool horizontal, int a1, int a2, int at, int from1, int from2);

    QPainter& m_painter;
    SheetFaces m_faces;
};

// The fonts of the drawings' own labels. Sizes are in pixels: the templates
// must come out the same on every machine that has the font.
QFont labelFont();
QFont smallFont();
QFont titleFont();
QFont subtitleFont();

} // namespace zorvik::drawing
