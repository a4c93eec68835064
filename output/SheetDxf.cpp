/*
 * Exports a sheet as a DXF drawing by painting it on a device whose engine records shapes instead
 * of pixels. SheetDxf paints the scene; DxfPaintEngine maps what QPainter hands it into template
 * pixels, tags it with the current layer and stores it in Shapes, where white fills cut the bands
 * recorded before them. Once the painting is over, DxfWriter converts the shapes to millimetres
 * and passes them through dxflib to MemoryDxfWriter, which gathers the text of the file. The
 * recording has to be complete before writing starts, because a later white fill can still change
 * an earlier band.
 */
#include "SheetDxf.h"

#include "ScreenPaintDevice.h"
#include "SheetLayer.h"
#include "SheetScene.h"

#include <dl_dxf.h>
#include <dl_writer_ascii.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zorvik {

namespace {

constexpr double kA4Long = 297.0;
constexpr double kA4Short = 210.0;
// The slack, in template pixels, for comparing coordinates that went through a transform; it is
// also the shortest length dashes() gives a following dash or gap.
constexpr qreal kEpsilon = 1e-6;

// Indexed by the numeric value of SheetLayer, so the order must follow that enum. The layer table
// and the entities both take their names from here, which keeps them in step.
constexpr std::array<const char*, 4> kLayerNames = {"FRAME", "DRAWING", "DIMENSIONS", "VALUES"};

const char* layerName(SheetLayer layer)
{
    return kLayerNames[std::size_t(layer)];
}

// A filled rectangle: the drawings make their straight lines of filled pixel
// rows. Kept as a rectangle until the end, so that a white fill painted later
// (a gap cleared for a break line, a value's box) can still cut it.
struct Band {
    SheetLayer layer;
    QRectF rect;
};

// An open or closed line through points; a pen's width in template pixels.
struct Stroke {
    SheetLayer layer;
    std::vector<QPointF> points;
    // When true, the points do not repeat the first one at the end.
    bool closed;
    qreal penWidth;
};

struct Circle {
    SheetLayer layer;
    QPointF centre;
    qreal radius;
    qreal penWidth;
};

struct Text {
    SheetLayer layer;
    QPointF baseline;
    // The height of a capital letter after the painter's scale, which is what DXF takes as a
    // text's height.
    qreal capHeight;
    QString text;
    qreal endX; // where the next letter would start
};

// Everything the scene painted, in template pixels.
struct Shapes {
    std::vector<Band> bands;
    std::vector<Stroke> strokes;
    std::vector<Circle> circles;
    std::vector<Text> texts;
};

// Splits colours into paper and ink by lightness alone: 128 and above erases, 127 and below draws,
// whatever the hue.
bool isWhite(const QColor& color)
{
    return color.lightness() > 127;
}

// Cuts the part under `white` out of every band it covers across the whole
// thickness, as painting white over pixel rows does.
void eraseBands(std::vector<Band>& bands, const QRectF& white)
{
    std::vector<Band> kept;
    kept.reserve(bands.size());
    for (const Band& band : bands) {
        const QRectF& r = band.rect;
        // The longer side is taken as the band's direction, a square counting as horizontal. Cuts
        // are made along that direction only.
        const bool horizontal = r.width() >= r.height();
        const bool across = horizontal ? white.top() <= r.top() + kEpsilon && white.bottom() >= r.bottom() - kEpsilon
                                       : white.left() <= r.left() + kEpsilon && white.right() >= r.right() - kEpsilon;
        const qreal from = horizontal ? white.left() : white.top();
        const qreal to = horizontal ? white.right() : white.bottom();
        const qreal start = horizontal ? r.left() : r.top();
        const qreal end = horizontal ? r.right() : r.bottom();
        // A band is kept whole when the white covers just part of its thickness, or does no more
        // than touch one of its ends.
        if (!across || to <= start + kEpsilon || from >= end - kEpsilon) {
            kept.push_back(band);
            continue;
        }
        // Keeps what lies on either side of the white. A band from x = 10 to 100 under white from
        // 40 to 60 leaves 10 to 40 and 60 to 100; white reaching past both ends leaves nothing, as
        // pieces of no length are dropped.
        auto piece = [&](qreal a, qreal b) {
            if (b - a <= kEpsilon)
                return;
            QRectF part = r;
            if (horizontal) {
                part.setLeft(a);
                part.setRight(b);
            } else {
                part.setTop(a);
                part.setBottom(b);
            }
            kept.push_back({band.layer, part});
        };
        piece(start, std::max(start, from));
        piece(std::min(end, to), end);
    }
    bands = std::move(kept);
}

// The part of the segment a-b inside `clip` (Liang and Barsky), if any.
bool clipSegment(QPointF& a, QPointF& b, const QRectF& clip)
{
    const QPointF d = b - a;
    qreal t0 = 0, t1 = 1;
    // One entry for each edge of the clip: left, right, top, bottom. For a segment from (0, 5) to
    // (10, 5) and a clip with x from 2 to 8 and y from 0 to 10, the left edge gives t0 = 0.2 and
    // the right t1 = 0.8, so the part from (2, 5) to (8, 5) remains.
    const qreal p[] = {-d.x(), d.x(), -d.y(), d.y()};
    const qreal q[] = {a.x() - clip.left(), clip.right() - a.x(), a.y() - clip.top(), clip.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside it, or the edge sets
        // no limit and dividing by p would make no sense.
        if (std::abs(p[i]) < kEpsilon) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const qreal t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    // A segment that misses the clip or meets it in a single point is rejected, with a and b left
    // as they were.
    if (t0 >= t1)
        return false;
    // Both new ends are measured from the old start, which the next line overwrites.
    const QPointF start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

// Splits a line through `points` into the dashes of `pattern`, whose lengths
// are in pen widths as Qt's are.
std::vector<std::vector<QPointF>> dashes(const std::vector<QPointF>& points, const QList<qreal>& pattern, qreal width)
{
    std::vector<std::vector<QPointF>> result;
    // Without a dash and a gap to alternate, or a segment to cut, the line is returned in one
    // piece.
    if (pattern.size() < 2 || points.size() < 2)
        return {points};
    qsizetype index = 0;
    // What remains of the current dash or gap. The pattern begins with a dash and alternates from
    // there.
    qreal left = pattern[0] * width;
    bool drawing = true;
    std::vector<QPointF> current{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i) {
        QPointF from = points[i - 1];
        const QPointF to = points[i];
        qreal length = QLineF(from, to).length();
        while (length > left) {
            const QPointF at = from + (to - from) * (left / length);
            if (drawing) {
                current.push_back(at);
                result.push_back(std::move(current));
            }
            current = {at};
            length -= left;
            from = at;
            drawing = !drawing;
            index = (index + 1) % pattern.size();
            // The lower bound makes a zero entry use up a little of the segment, so that the loop
            // moves on.
            left = std::max(pattern[index] * width, kEpsilon);
        }
        // The unfinished dash or gap carries over into the next segment, so the pattern runs on
        // round a corner, and a dash that passes the corner includes it as a point.
        left -= length;
        if (drawing)
            current.push_back(to);
    }
    // A dash that has just begun holds a single point and is no line yet.
    if (drawing && current.size() > 1)
        result.push_back(std::move(current));
    return result;
}

// A paint engine that keeps what it is given as shapes on the layer the drawing
// code names.
class DxfPaintEngine : public QPaintEngine, public SheetLayerListener {
public:
    // Claiming every feature makes QPainter pass shapes on in the painter's own coordinates
    // instead of breaking them up, so the drawing methods here apply m_transform themselves.
    DxfPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    Shapes& shapes() { return m_shapes; }

    SheetLayer sheetLayer() const override { return m_layer; }
    void setSheetLayer(SheetLayer layer) override { m_layer = layer; }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Qt flags what has changed since the last call, and the rest of the state stays as it was
    // kept.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
        if (flags & (DirtyClipRegion | DirtyClipPath)) {
            // A clip arrives in the painter's coordinates, so the transform has to be updated
            // before this step. Of any clip shape its bounding rectangle is kept, which is what
            // clipSegment can work with.
            const QRectF rect = m_transform.mapRect(flags & DirtyClipRegion ? QRectF(state.clipRegion().boundingRect())
                                                                            : state.clipPath().boundingRect());
            switch (state.clipOperation()) {
            case Qt::NoClip: m_clipEnabled = false; break;
            case Qt::ReplaceClip:
                m_clip = rect;
                m_clipEnabled = true;
                break;
            case Qt::IntersectClip:
                // With no clip in force there is nothing to intersect, so the new rectangle
                // becomes the clip.
                m_clip = m_clipEnabled ? m_clip.intersected(rect) : rect;
                m_clipEnabled = true;
                break;
            }
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect = m_transform.mapRect(rects[i]);
            // The fill comes before the outline: white cuts the bands recorded so far, and any
            // other colour adds a band to the current layer.
            if (m_brush.style() != Qt::NoBrush) {
                if (isWhite(m_brush.color()))
                    eraseBands(m_shapes.bands, rect);
                else
                    m_shapes.bands.push_back({m_layer, rect});
            }
            // The corners are passed unmapped, because addStroke applies the transform; taking
            // them from `rect` would apply it twice.
            if (m_pen.style() != Qt::NoPen)
                addStroke({rects[i].topLeft(), rects[i].topRight(), rects[i].bottomRight(), rects[i].bottomLeft()},
                          true);
        }
    }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }

    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addStroke({lines[i].p1(), lines[i].p2()}, false);
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            addStroke({QPointF(lines[i].p1()), QPointF(lines[i].p2())}, false);
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        QPainterPath path;
        path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
        // Closing the path brings its last point back to the first, by which drawShape recognises
        // a closed line. A polyline is left open and counts as unfilled.
        if (mode != PolylineMode)
            path.closeSubpath();
        drawShape(path, mode != PolylineMode);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        std::vector<QPointF> converted(points, points + count);
        drawPolygon(converted.data(), count, mode);
    }

    void drawPath(const QPainterPath& path) override { drawShape(path, true); }

    void drawEllipse(const QRectF& rect) override
    {
        const QRectF mapped = m_transform.mapRect(rect);
        // A true circle is kept only when the mapped width and height agree and nothing is
        // rotated. A 10 by 10 ellipse scaled by 2 both ways is a circle of radius 10; scaled to 20
        // by 10 it goes on as a path and becomes a polygon.
        if (m_transform.isRotating() || std::abs(mapped.width() - mapped.height()) > kEpsilon) {
            QPainterPath path;
            path.addEllipse(rect);
            drawShape(path, true);
            return;
        }
        if (m_pen.style() != Qt::NoPen)
            m_shapes.circles.push_back({m_layer, mapped.center(), mapped.width() / 2, penWidth()});
    }

    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

    // Qt hands over a text in runs of one script and font each ("трубы α" is
    // two); a run that goes on where the one before ended joins it, so that each
    // text the drawing writes is one text in the file.
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QString text = item.text();
        const QPointF at = m_transform.map(point);
        // The run's advance is mapped along with its start, so this is comparable with the mapped
        // start of the run after it.
        const qreal endX = m_transform.map(point + QPointF(item.width(), 0)).x();
        if (!m_shapes.texts.empty()) {
            Text& last = m_shapes.texts.back();
            // A run joins only the text recorded just before it, on the same layer and baseline.
            // If that text ends at x = 130, a run starting at 130.2 joins it and one starting at
            // 131 begins a new text.
            if (last.layer == m_layer && std::abs(last.baseline.y() - at.y()) < 0.01 &&
                std::abs(last.endX - at.x()) < 0.5) {
                last.text += text;
                last.endX = endX;
                return;
            }
        }
        // Blank runs are dropped only here, where they would begin a text; one that joined above
        // stays as the space between words.
        if (text.trimmed().isEmpty())
            return;
        // The square root of the determinant is the mean scale of the transform: a scale of 2 both
        // ways has determinant 4 and gives 2.
        const qreal scale = std::sqrt(std::abs(m_transform.determinant()));
        m_shapes.texts.push_back({m_layer, at, QFontMetricsF(item.font()).capHeight() * scale, text, endX});
    }

    // The drawings hold no pictures.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

private:
    qreal penWidth() const
    {
        const qreal scale = std::sqrt(std::abs(m_transform.determinant()));
        // Qt draws a pen of width 0 one pixel wide, and a cosmetic pen ignores the scale. At scale
        // 2 a pen of 1.5 becomes 3, while a cosmetic one stays 1.5.
        return (m_pen.widthF() > 0 ? m_pen.widthF() : 1.0) * (m_pen.isCosmetic() ? 1.0 : scale);
    }

    // A path outlined with the pen, and, where it is filled white, painted over
    // what is under it.
    void drawShape(const QPainterPath& path, bool filled)
    {
        // The white area is taken as the bounding rectangle of the mapped path, since eraseBands
        // cuts by rectangles.
        if (filled && m_brush.style() != Qt::NoBrush && isWhite(m_brush.color()))
            eraseBands(m_shapes.bands, m_transform.map(path).boundingRect());
        const bool outlined = m_pen.style() != Qt::NoPen;
        // A shape filled with ink but without a pen is still recorded, as its outline.
        const bool solidFill = filled && m_brush.style() != Qt::NoBrush && !isWhite(m_brush.color());
        if (!outlined && !solidFill)
            return;
        // Curves are flattened to straight pieces here, still in the painter's coordinates, as
        // addStroke maps the points.
        for (const QPolygonF& polygon : path.toSubpathPolygons()) {
            std::vector<QPointF> points(polygon.begin(), polygon.end());
            // Closedness is read from the points themselves. The repeated last point is removed
            // because the stroke's flag stands for it.
            const bool closed = points.size() > 2 && points.front() == points.back();
            if (closed)
                points.pop_back();
            addStroke(std::move(points), closed);
        }
    }

    // A line through points given in the painter's coordinates, clipped and cut
    // into the pen's dashes.
    void addStroke(std::vector<QPointF> points, bool closed)
    {
        for (QPointF& point : points)
            point = m_transform.map(point);
        // Worked out once for the whole line, and already in template pixels like the mapped
        // points.
        const qreal width = penWidth();
        if (m_clipEnabled) {
            // The clip is applied segment by segment, so the closing side has to be present as a
            // segment too. What remains is stored as separate open strokes of two points.
            if (closed && !points.empty())
                points.push_back(points.front());
            for (std::size_t i = 1; i < points.size(); ++i) {
                QPointF a = points[i - 1], b = points[i];
                if (clipSegment(a, b, m_clip))
                    m_shapes.strokes.push_back({m_layer, {a, b}, false, width});
            }
            return;
        }
        // NoPen can reach this point from drawShape, for a filled shape without an outline; it has
        // no dashes and is kept as one solid stroke.
        if (m_pen.style() != Qt::SolidLine && m_pen.style() != Qt::NoPen) {
            // The dashes have to run along the closing side as well, so the first point is
            // repeated before the line is cut.
            if (closed && !points.empty())
                points.push_back(points.front());
            for (std::vector<QPointF>& dash : dashes(points, m_pen.dashPattern(), width))
                m_shapes.strokes.push_back({m_layer, std::move(dash), false, width});
            return;
        }
        m_shapes.strokes.push_back({m_layer, std::move(points), closed, width});
    }

    Shapes m_shapes;
    // The layer of whatever is painted before the drawing code names one.
    SheetLayer m_layer = SheetLayer::Drawing;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    bool m_clipEnabled = false;
    // In template pixels, and in use only while m_clipEnabled is true.
    QRectF m_clip;
};

using DxfPaintDevice = ScreenPaintDevice<DxfPaintEngine>;

// dxflib's ASCII writer, writing into memory rather than a file of its own: the
// export replaces its file as a whole.
class MemoryDxfWriter : public DL_WriterA {
public:
    // AC1015 is the AutoCAD 2000 format. polyline() depends on it: for this version dxflib writes
    // LWPOLYLINE entities, which accept one width for the whole line.
    MemoryDxfWriter() : DL_WriterA("", DL_Codes::AC1015) {}

    std::string& text() { return m_text; }

    void dxfReal(int gc, double value) const override
    {
        char digits[64];
        // to_chars writes a decimal point whatever the locale, which DXF requires.
        const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
        std::string_view number(digits, std::size_t(result.ptr - digits));
        // Trailing zeros go, but one digit stays after the point: 12.500000 becomes 12.5 and
        // 3.000000 becomes 3.0.
        while (number.size() > 1 && number.back() == '0' && number[number.size() - 2] != '.')
            number.remove_suffix(1);
        // A tiny negative value rounds to -0.000000, which the trimming turns into this.
        if (number == "-0.0")
            number = "0.0";
        groupCode(gc);
        m_text.append(number);
        m_text.push_back('\n');
    }

    void dxfInt(int gc, int value) const override
    {
        groupCode(gc);
        m_text.append(std::to_string(value));
        m_text.push_back('\n');
    }

    void dxfHex(int gc, int value) const override
    {
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, unsigned(value), 16);
        groupCode(gc);
        // to_chars gives lower-case digits, and these are raised so that 0x1F is written as 1F.
        for (char* c = digits; c != result.ptr; ++c)
            m_text.push_back(char(std::toupper(static_cast<unsigned char>(*c))));
        m_text.push_back('\n');
    }

    void dxfString(int gc, const char* value) const override { dxfString(gc, std::string(value)); }

    void dxfString(int gc, const std::string& value) const override
    {
        groupCode(gc);
        m_text.append(value);
        m_text.push_back('\n');
    }

private:
    void groupCode(int gc) const
    {
        // A DXF entry is a line with the code and a line with the value. Codes are padded to three
        // characters, so 43 gets one leading space and 100 none.
        const std::string code = std::to_string(gc);
        m_text.append(code.size() < 3 ? 3 - code.size() : 0, ' ');
        m_text.append(code);
        m_text.push_back('\n');
    }

    // Mutable because dxflib declares its writing methods const, and the overrides have to append
    // here.
    mutable std::string m_text;
};

// A text as DXF files before AutoCAD 2007 carry it: ASCII, everything else as
// \U+XXXX, and the percent sign too, which would otherwise start a control code.
std::string dxfText(const QString& text)
{
    std::string result;
    // Going by whole code points makes a surrogate pair one character rather than two.
    for (const char32_t c : text.toUcs4()) {
        // The backslash is escaped too, as \U+005C, so that a text which itself contains \U+ is
        // not read as an escape. A percent sign becomes \U+0025.
        if (c >= 0x20 && c < 0x7F && c != '%' && c != '\\') {
            result.push_back(char(c));
        } else {
            char escape[16];
            std::snprintf(escape, sizeof escape, "\\U+%04X", unsigned(c));
            result.append(escape);
        }
    }
    return result;
}

// The lineweights a DXF file may name, in hundredths of a millimetre.
int lineweight(double millimetres)
{
    static constexpr int kWeights[] = {5, 9, 13, 15, 18, 20, 25, 30, 35, 40, 50, 53, 60, 70, 80, 90, 100, 106, 120};
    int best = kWeights[0];
    // Picks the nearest weight: 0.22 mm is 22, which lies 2 from 20 and 3 from 25, so it gives 20.
    // Widths outside the list take its first or last entry.
    for (const int weight : kWeights)
        if (std::abs(weight - millimetres * 100) < std::abs(best - millimetres * 100))
            best = weight;
    return best;
}

// Template pixels to millimetres on the sheet, y upwards.
struct SheetMapping {
    // Millimetres for one template pixel across, and in the next field down; `height` is the
    // sheet's height in millimetres.
    double sx;
    double sy;
    double height;

    // The painter's y grows downwards and DXF's upwards. With a height of 297 and sy of 0.25, y =
    // 100 lands at 297 - 25 = 272.
    DL_VertexData vertex(QPointF p) const { return DL_VertexData(p.x() * sx, height - p.y() * sy); }
    // A width or radius has no direction of its own, so it takes the mean of the two scales.
    double length(qreal pixels) const { return pixels * (sx + sy) / 2; }
};

class DxfWriter {
public:
    // Keeps a reference to `out`, which must outlive the writer, and a copy of the mapping.
    DxfWriter(MemoryDxfWriter& out, const SheetMapping& mapping) : m_out(out), m_mapping(mapping) {}

    void line(SheetLayer layer, QPointF a, QPointF b, qreal penWidth)
    {
        const DL_VertexData p = m_mapping.vertex(a), q = m_mapping.vertex(b);
        m_dxf.writeLine(m_out, DL_LineData(p.x, p.y, 0, q.x, q.y, 0), attributes(layer, penWidth));
    }

    // A polyline of constant width: a thick line whose ends are square.
    void polyline(SheetLayer layer, const std::vector<QPointF>& points, bool closed, qreal width, qreal penWidth)
    {
        m_dxf.writePolyline(m_out, DL_PolylineData(int(points.size()), 0, 0, closed ? 1 : 0),
                            attributes(layer, penWidth));
        // Group 43 belongs to the polyline itself, so it has to stand between the polyline's
        // opening and its first vertex. Without it the line has no width and shows by its
        // lineweight.
        if (width > 0)
            m_out.dxfReal(43, m_mapping.length(width));
        for (const QPointF& point : points)
            m_dxf.writeVertex(m_out, m_mapping.vertex(point));
        m_dxf.writePolylineEnd(m_out);
    }

    void band(const Band& band)
    {
        const QRectF& r = band.rect;
        const bool horizontal = r.width() >= r.height();
        const qreal thickness = horizontal ? r.height() : r.width();
        // The ends of the band's centre line, along its longer side.
        const QPointF a = horizontal ? QPointF(r.left(), r.center().y()) : QPointF(r.center().x(), r.top());
        const QPointF b = horizontal ? QPointF(r.right(), r.center().y()) : QPointF(r.center().x(), r.bottom());
        // A band up to one pixel thick is a plain line with a lineweight, up to four a polyline of
        // the true width, and beyond that the outline of its rectangle. So 100 by 1, 100 by 3 and
        // 100 by 20 take the three branches in turn.
        if (thickness <= 1 + kEpsilon)
            line(band.layer, a, b, thickness);
        else if (thickness <= 4)
            polyline(band.layer, {a, b}, false, thickness, 0);
        else
            polyline(band.layer, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()}, true, 0, 1);
    }

    void stroke(const Stroke& stroke)
    {
        // An open pair of points is written as a simple LINE, and a single point as nothing.
        if (stroke.points.size() == 2 && !stroke.closed)
            line(stroke.layer, stroke.points[0], stroke.points[1], stroke.penWidth);
        else if (stroke.points.size() >= 2)
            polyline(stroke.layer, stroke.points, stroke.closed, 0, stroke.penWidth);
    }

    void circle(const Circle& circle)
    {
        const DL_VertexData c = m_mapping.vertex(circle.centre);
        m_dxf.writeCircle(m_out, DL_CircleData(c.x, c.y, 0, m_mapping.length(circle.radius)),
                          attributes(circle.layer, circle.penWidth));
    }

    // The drawing's own texts are fitted between where they start and end on
    // the sheet, so that a CAD program's face, wider or narrower, keeps a label
    // clear of the value beside it. A value starts at its place and runs as
    // wide as its letters: one who edits it gets the text typed.
    void text(const Text& text)
    {
        const DL_VertexData p = m_mapping.vertex(text.baseline);
        // Fitting needs an end to the right of the start; a text without one is written from its
        // start like a value.
        const bool fitted = text.layer != SheetLayer::Values && text.endX > text.baseline.x();
        const DL_VertexData end = fitted ? m_mapping.vertex(QPointF(text.endX, text.baseline.y())) : p;
        constexpr int kLeft = 0, kFit = 5;
        // The fit alignment reads the second point as the end of the baseline. The height uses sy
        // alone, being measured upright.
        m_dxf.writeText(m_out,
                        DL_TextData(p.x, p.y, 0, end.x, end.y, 0, text.capHeight * m_mapping.sy, 1, 0,
                                    fitted ? kFit : kLeft, 0, dxfText(text.text), "Standard", 0),
                        attributes(text.layer, 1));
    }

    void document(const Shapes& shapes, double widthMm, double heightMm)
    {
        // The sections follow the order of a DXF file, and the tables come before the entities
        // because these refer to layers, linetypes and a text style by name.
        m_dxf.writeHeader(m_out);
        headerVariable("$INSUNITS", 70, 4); // millimetres
        // The value 1 marks the drawing as metric.
        headerVariable("$MEASUREMENT", 70, 1);
        headerPoint("$EXTMIN", 0, 0);
        headerPoint("$EXTMAX", widthMm, heightMm);
        headerPoint("$LIMMIN", 0, 0);
        headerPoint("$LIMMAX", widthMm, heightMm);
        m_out.sectionEnd();

        m_out.sectionTables();
        m_dxf.writeVPort(m_out);
        // This count, like those of the layers, styles and application names below, has to match
        // the records written after it.
        m_out.tableLinetypes(3);
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_out, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_out, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        m_out.tableEnd();
        // One more than the names, for layer 0, which a DXF drawing must have.
        m_out.tableLayers(int(kLayerNames.size()) + 1);
        m_dxf.writeLayer(m_out, DL_LayerData("0", 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
        for (const char* name : kLayerNames)
            m_dxf.writeLayer(m_out, DL_LayerData(name, 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
        m_out.tableEnd();
        m_out.tableStyle(1);
        // Liberation Sans, in which the sheet is drawn, has the widths of Arial.
        m_dxf.writeStyle(m_out, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "arial.ttf", ""));
        m_out.tableEnd();
        m_dxf.writeView(m_out);
        m_dxf.writeUcs(m_out);
        m_out.tableAppid(1);
        m_dxf.writeAppid(m_out, "ACAD");
        m_out.tableEnd();
        m_dxf.writeDimStyle(m_out, 2.5, 0.625, 0.625, 0.625, 2.5);
        // Has to run before the TABLES section is closed, since the records form one of its
        // tables.
        blockRecords();
        m_out.sectionEnd();

        m_out.sectionBlocks();
        // The two blocks stay empty and carry the names of the two block records; the sheet itself
        // goes into the entities section.
        m_dxf.writeBlock(m_out, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        m_dxf.writeEndBlock(m_out, "*Model_Space");
        m_dxf.writeBlock(m_out, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        m_dxf.writeEndBlock(m_out, "*Paper_Space");
        m_out.sectionEnd();

        m_out.sectionEntities();
        // The entities go out by kind, not in the order they were painted.
        for (const Band& b : shapes.bands)
            band(b);
        for (const Stroke& s : shapes.strokes)
            stroke(s);
        for (const Circle& c : shapes.circles)
            circle(c);
        for (const Text& t : shapes.texts)
            text(t);
        // No objects: a reader makes the dictionaries and layouts it needs,
        // where dxflib's own name no owners and a second paper space that a
        // reader's audit has to repair.
        m_out.sectionEnd();
        m_out.dxfEOF();
    }

private:
    DL_Attributes attributes(SheetLayer layer, qreal penWidth) const
    {
        // Colour 256 means the layer's own, and BYLAYER does the same for the linetype. The
        // lineweight is set on the entity, so pens of different widths can share a layer.
        return DL_Attributes(layerName(layer), 256, lineweight(m_mapping.length(penWidth)), "BYLAYER", 1.0);
    }

    // The block records of the model and the one paper space, with the handles
    // dxflib gives their blocks.
    void blockRecords()
    {
        m_out.dxfString(0, "TABLE");
        m_out.dxfString(2, "BLOCK_RECORD");
        m_out.dxfHex(5, 1);
        m_out.dxfString(100, "AcDbSymbolTable");
        // The number of records, which has to agree with the pairs in the loop.
        m_out.dxfInt(70, 2);
        for (const auto& [handle, name] : {std::pair(0x1F, "*Model_Space"), std::pair(0x1B, "*Paper_Space")}) {
            m_out.dxfString(0, "BLOCK_RECORD");
            m_out.dxfHex(5, handle);
            m_out.dxfString(100, "AcDbSymbolTableRecord");
            m_out.dxfString(100, "AcDbBlockTableRecord");
            m_out.dxfString(2, name);
        }
        m_out.tableEnd();
    }

    void headerVariable(const char* name, int code, int value)
    {
        m_out.dxfString(9, name);
        m_out.dxfInt(code, value);
    }

    // Groups 10, 20 and 30 carry x, y and z of a point, with z at zero for a flat sheet.
    void headerPoint(const char* name, double x, double y)
    {
        m_out.dxfString(9, name);
        m_out.dxfReal(10, x);
        m_out.dxfReal(20, y);
        m_out.dxfReal(30, 0.0);
    }

    MemoryDxfWriter& m_out;
    SheetMapping m_mapping;
    DL_Dxf m_dxf;
};

} // namespace

QByteArray SheetDxf(const SheetScene& scene)
{
    const QSize size = SheetSceneSize(scene);
    DxfPaintDevice device(size);
    {
        // The inner scope ends the painter before the recorded shapes are read and before its
        // device is destroyed.
        QPainter painter(&device);
        PaintSheetScene(painter, scene);
    }
    // A sheet wider than tall goes on A4 landscape, any other on portrait.
    const bool landscape = size.width() > size.height();
    const double widthMm = landscape ? kA4Long : kA4Short;
    const double heightMm = landscape ? kA4Short : kA4Long;
    MemoryDxfWriter out;
    // Each direction has its own scale, so the sheet fills the paper exactly: a scene of 1123 by
    // 794 pixels gets 297 / 1123 and 210 / 794, both about 0.264 mm.
    DxfWriter writer(out, SheetMapping{widthMm / size.width(), heightMm / size.height(), heightMm});
    writer.document(device.engine().shapes(), widthMm, heightMm);
    return QByteArray::fromStdString(out.text());
}

} // namespace zorvik
