/*
 * Draws the strokes, symbols and labels of a pipeline drawing in sheet pixels through a borrowed
 * QPainter. The constructor saves the painter's state and paints the sheet white, and the
 * destructor restores that state, so a Canvas must go before its painter does. Lines along the
 * axes are filled rectangles that need no pen; the other strokes and shapes set the pen or brush
 * they use and leave it set, so no method may count on what an earlier one left. Later painting
 * covers earlier painting, which is why breaks and valves come after their pipe.
 */
#include "Canvas.h"
#include "SheetTextStyle.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace zorvik::drawing {

namespace {

QFont sansFont(int pixelSize, QFont::Weight weight)
{
    QFont font(QStringLiteral("Liberation Sans"));
    // If the named family is missing, the hint steers Qt towards another sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    // The grey antialiasing and light hinting the templates were always drawn
    // with, named rather than left to the platform (an X server's settings, or
    // Qt dropping hinting when it scales for a high-density screen): the drawing
    // must come out the same wherever it is painted.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

} // namespace

QFont labelFont()
{
    return sansFont(11, QFont::Normal);
}

QFont smallFont()
{
    return sansFont(10, QFont::Normal);
}

QFont titleFont()
{
    return sansFont(15, QFont::Bold);
}

QFont subtitleFont()
{
    return sansFont(12, QFont::Bold);
}

Canvas::Canvas(QPainter& painter, QSize size, SheetFaces faces) : m_painter(painter), m_faces(faces)
{
    // Has to come before every other change to the painter: a setting made ahead of the save would
    // survive the destructor's restore.
    m_painter.save();
    m_painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
    // Antialiased strokes add 0.5 to their coordinates because that is where a pixel's centre
    // lies: unscaled, a one-pixel stroke along y + 0.5 fills row y alone instead of greying two
    // rows.
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

Canvas::~Canvas()
{
    m_painter.restore();
}

void Canvas::hline(int x1, int x2, int y, int thickness)
{
    if (x2 < x1)
        std::swap(x1, x2);
    // An odd thickness is centred on y, an even one has its extra row below: at y = 320, thickness
    // 3 fills rows 319 to 321 and thickness 2 fills 320 and 321. The + 1 makes both ends
    // inclusive.
    m_painter.fillRect(QRect(x1, y - (thickness - 1) / 2, x2 - x1 + 1, thickness), Qt::black);
}

void Canvas::vline(int x, int y1, int y2, int thickness)
{
    if (y2 < y1)
        std::swap(y1, y2);
    m_painter.fillRect(QRect(x - (thickness - 1) / 2, y1, thickness, y2 - y1 + 1), Qt::black);
}

void Canvas::rect(int x1, int y1, int x2, int y2, int thickness)
{
    const int inset = (thickness - 1) / 2;
    // The horizontal sides reach the outer edges of the vertical ones, or the corners would be
    // notched: at thickness 3 they run from x1 - 1 to x2 + 1, at thickness 2 from x1 to x2 + 1.
    hline(x1 - inset, x2 + thickness - 1 - inset, y1, thickness);
    hline(x1 - inset, x2 + thickness - 1 - inset, y2, thickness);
    vline(x1, y1, y2, thickness);
    vline(x2, y1, y2, thickness);
}

void Canvas::dashedH(int x1, int x2, int y, int dash, int gap)
{
    // dash + gap must be positive, or the loop never gets on. The last dash is cut at x2: from 0
    // to 22 with the defaults gives 0-5, 10-15 and 20-22. Unlike hline, reversed ends draw
    // nothing.
    for (int x = x1; x <= x2; x += dash + gap)
        hline(x, std::min(x + dash - 1, x2), y);
}

void Canvas::dashedV(int x, int y1, int y2, int dash, int gap)
{
    for (int y = y1; y <= y2; y += dash + gap)
        vline(x, y, std::min(y + dash - 1, y2));
}

void Canvas::dashDotV(int x, int y1, int y2)
{
    // One period is 16 pixels: a dash of 10, 2 blank, a dot of 1, 3 blank. A dot that would fall
    // past y2 is dropped.
    for (int y = y1; y <= y2; y += 16) {
        vline(x, y, std::min(y + 9, y2));
        if (y + 12 <= y2)
            vline(x, y + 12, y + 12);
    }
}

void Canvas::dashDotH(int x1, int x2, int y)
{
    for (int x = x1; x <= x2; x += 16) {
        hline(x, std::min(x + 9, x2), y);
        if (x + 12 <= x2)
            hline(x + 12, x + 12, y);
    }
}

void Canvas::line(QPointF a, QPointF b, qreal width)
{
    m_painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(a, b);
}

void Canvas::dashedCurve(QPointF from, QPointF control, QPointF to)
{
    QPainterPath path(from);
    path.quadTo(control, to);
    QPen pen(Qt::black, 1.2, Qt::CustomDashLine, Qt::FlatCap);
    // Qt counts dash patterns in pen widths, so at width 1.2 the dashes are 4.8 pixels long and
    // the gaps 3.6.
    pen.setDashPattern({4, 3});
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void Canvas::pipeH(int x1, int x2, int y)
{
    hline(x1, x2, y, 3);
}

void Canvas::pipeV(int x, int y1, int y2)
{
    vline(x, y1, y2, 3);
}

void Canvas::arrow(int x, int y, Side side)
{
    // The tip sits on the pixel (x, y): its centre is x + 0.5.
    const QPointF tip(x + 0.5, y + 0.5);
    // `back` leads from the tip to the middle of the base and `across` to either corner of it. For
    // Side::Left at (100, 50) the tip is (100.5, 50.5) and the corners are (108.5, 53) and (108.5,
    // 48).
    const qreal length = 8.0, half = 2.5;
    QPointF back, across;
    switch (side) {
    case Side::Left:
        back = {length, 0};
        across = {0, half};
        break;
    case Side::Right:
        back = {-length, 0};
        across = {0, half};
        break;
    case Side::Up:
        back = {0, length};
        across = {half, 0};
        break;
    case Side::Down:
        back = {0, -length};
        across = {half, 0};
        break;
    }
    QPainterPath path(tip);
    path.lineTo(tip + back + across);
    path.lineTo(tip + back - across);
    path.closeSubpath();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    m_painter.drawPath(path);
}

// A dimension along one axis between a1 and a2 on the line at `at` across it,
// with extension lines from from1 and from2 that run 3 pixels past the line.
void Canvas::dimension(bool horizontal, int a1, int a2, int at, int from1, int from2)
{
    const SheetLayerScope dimensions = layer(SheetLayer::Dimensions);
    if (a2 < a1) {
        // The extension starts belong to their ends and must be swapped with them; the arrows
        // below also rely on a1 being the smaller.
        std::swap(a1, a2);
        std::swap(from1, from2);
    }
    const auto along = [&](int from, int to, int on) { horizontal ? hline(from, to, on) : vline(on, from, to); };
    const auto across = [&](int on, int from, int to) { horizontal ? vline(on, from, to) : hline(from, to, on); };
    const auto arrowAt = [&](int a, Side side) { horizontal ? arrow(a, at, side) : arrow(at, a, side); };
    along(a1, a2, at);
    arrowAt(a1, horizontal ? Side::Left : Side::Up);
    arrowAt(a2, horizontal ? Side::Right : Side::Down);
    // The overshoot goes away from the start of the extension line. A start that equals `at`
    // leaves just a tick of 3 pixels on the lower-coordinate side, which suits an end already
    // marked by an axis line.
    across(a1, from1, at + (from1 < at ? 3 : -3));
    across(a2, from2, at + (from2 < at ? 3 : -3));
}

void Canvas::dimH(int x1, int x2, int y, int fromY1, int fromY2)
{
    dimension(true, x1, x2, y, fromY1, fromY2);
}

void Canvas::dimV(int y1, int y2, int x, int fromX1, int fromX2)
{
    dimension(false, y1, y2, x, fromX1, fromX2);
}

void Canvas::dimHOutside(int x1, int x2, int y)
{
    const SheetLayerScope dimensions = layer(SheetLayer::Dimensions);
    // x1 must not exceed x2, since the arrows are not swapped. The 12 pixels outside each end hold
    // an arrowhead of 8 and a bit of line.
    hline(x1 - 12, x2 + 12, y);
    arrow(x1, y, Side::Right);
    arrow(x2, y, Side::Left);
}

void Canvas::fixedSupportH(int x, int y)
{
    // Two stops welded to the pipe, on a support standing on hatched ground.
    vline(x - 3, y - 7, y + 7, 2);
    vline(x + 3, y - 7, y + 7, 2);
    hline(x - 7, x + 7, y + 8);
    for (int i = -7; i < 7; i += 4)
        line(QPointF(x + i + 0.5, y + 12.5), QPointF(x + i + 4.5, y + 8.5));
}

void Canvas::fixedSupportV(int x, int y)
{
    // The horizontal symbol turned a quarter: the ground is left of the pipe, so labels on that
    // side must keep clear of x - 12.5.
    hline(x - 7, x + 7, y - 3, 2);
    hline(x - 7, x + 7, y + 3, 2);
    vline(x - 8, y - 7, y + 7);
    for (int i = -7; i < 7; i += 4)
        line(QPointF(x - 12.5, y + i + 4.5), QPointF(x - 8.5, y + i + 0.5));
}

void Canvas::slidingSupportH(int x, int y)
{
    // A shoe on the pipe that slides on its bearing plate.
    m_painter.setPen(QPen(Qt::black, 1.0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(x + 0.5, y + 6.5), 2.5, 2.5);
    hline(x - 7, x + 7, y + 10);
}

void Canvas::slidingSupportV(int x, int y)
{
    m_painter.setPen(QPen(Qt::black, 1.0));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawEllipse(QPointF(x - 5.5, y + 0.5), 2.5, 2.5);
    vline(x - 9, y - 7, y + 7);
}

void Canvas::breakAcrossH(int x, int yCentre, int halfLength)
{
    // Clear a gap in the pipe, then draw the zigzag of a break line across it.
    m_painter.fillRect(QRect(x - 3, yCentre - 2, 7, 5), Qt::white);
    // halfLength has to be more than 5 for the straight ends to point away from the zigzag.
    const QPointF points[] = {
        {x + 0.5, yCentre - halfLength + 0.5},
        {x + 0.5, yCentre - 4.5},
        {x - 3.5, yCentre - 2.5},
        {x + 4.5, yCentre + 2.5},
        {x + 0.5, yCentre + 4.5},
        {x + 0.5, yCentre + halfLength + 0.5},
    };
    m_painter.setPen(QPen(Qt::black, 1.0));
    m_painter.drawPolyline(points, 6);
}

void Canvas::breakAcrossV(int y, int xCentre, int halfLength)
{
    m_painter.fillRect(QRect(xCentre - 2, y - 3, 5, 7), Qt::white);
    const QPointF points[] = {
        {xCentre - halfLength + 0.5, y + 0.5},
        {xCentre - 4.5, y + 0.5},
        {xCentre - 2.5, y - 3.5},
        {xCentre + 2.5, y + 4.5},
        {xCentre + 4.5, y + 0.5},
        {xCentre + halfLength + 0.5, y + 0.5},
    };
    m_painter.setPen(QPen(Qt::black, 1.0));
    m_painter.drawPolyline(points, 6);
}

void Canvas::pipeEndH(int x, int y)
{
    QPainterPath path(QPointF(x + 0.5, y - 4.5));
    path.cubicTo(QPointF(x + 4.5, y - 2.5), QPointF(x - 3.5, y + 2.5), QPointF(x + 0.5, y + 5.5));
    m_painter.setPen(QPen(Qt::black, 1.2));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void Canvas::pipeEndV(int x, int y)
{
    QPainterPath path(QPointF(x - 4.5, y + 0.5));
    path.cubicTo(QPointF(x - 2.5, y + 4.5), QPointF(x + 2.5, y - 3.5), QPointF(x + 5.5, y + 0.5));
    m_painter.setPen(QPen(Qt::black, 1.2));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

void Canvas::slab(int x1, int x2, int y, int thickness)
{
    hline(x1, x2, y);
    hline(x1, x2, y + thickness);
    m_painter.save();
    // Keeps the hatching strictly between the two edge lines; the save and restore around it stop
    // the clip from cutting later strokes.
    m_painter.setClipRect(QRect(x1, y + 1, x2 - x1 + 1, thickness - 1));
    m_painter.setPen(QPen(Qt::black, 0.8));
    // Strokes lean right by `thickness`, so the first starts that far left of x1 to fill the left
    // corner as well.
    for (int x = x1 - thickness; x <= x2; x += 6)
        m_painter.drawLine(QPointF(x + 0.5, y + thickness + 0.5), QPointF(x + thickness + 0.5, y + 0.5));
    m_painter.restore();
}

void Canvas::heater(int x1, int y1, int x2, int y2)
{
    rect(x1, y1, x2, y2, 2);
    for (int x = x1 + 8; x < x2 - 4; x += 8)
        vline(x, y1 + 4, y2 - 4);
}

void Canvas::valveH(int xCentre, int y)
{
    const QPointF c(xCentre + 0.5, y + 0.5);
    QPainterPath path;
    // The path crosses itself at the centre, which makes two triangles meeting in a point; the
    // white brush hides the pipe under them.
    path.moveTo(c + QPointF(-6, -4));
    path.lineTo(c + QPointF(6, 4));
    path.lineTo(c + QPointF(6, -4));
    path.lineTo(c + QPointF(-6, 4));
    path.closeSubpath();
    m_painter.setPen(QPen(Qt::black, 1.0));
    m_painter.setBrush(Qt::white);
    m_painter.drawPath(path);
}

void Canvas::text(int x, int y, const QString& text, const QFont& font, Align align)
{
    // The position is worked out from the width in `font`, whichever face paints the text, so the
    // layout does not shift between faces.
    const int left = align == Align::Left    ? x
                     : align == Align::Right ? x - SheetTextWidth(font, text)
                                             : x - SheetTextWidth(font, text) / 2;
    m_painter.setFont(SheetFace(font, text, m_faces));
    m_painter.setPen(Qt::black);
    // y is the top of the text, while drawText wants the baseline, hence the ascent.
    m_painter.drawText(left, y + QFontMetrics(font).ascent(), text);
}

} // namespace zorvik::drawing
