#include "SheetSvg.h"

#include "ScreenPaintDevice.h"
#include "SheetScene.h"

#include "Errors.h"

#include <QBuffer>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace zorvik {

namespace {

constexpr double kA4Long = 297.0;
constexpr double kA4Short = 210.0;

// A number as the file writes it: at most three decimals, which is a thousandth
// of a template pixel, without trailing zeros and never "-0"; the same text on
// every machine whatever its locale.
void appendNumber(std::string& out, double value)
{
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 3);
    std::string_view number(digits, std::size_t(result.ptr - digits));
    while (number.back() == '0')
        number.remove_suffix(1);
    if (number.back() == '.')
        number.remove_suffix(1);
    if (number == "-0")
        number = "0";
    out.append(number);
}

std::string number(double value)
{
    std::string out;
    appendNumber(out, value);
    return out;
}

void appendAttribute(std::string& out, std::string_view name, std::string_view value)
{
    out.push_back(' ');
    out.append(name);
    out.append("=\"");
    out.append(value);
    out.push_back('"');
}

void appendAttribute(std::string& out, std::string_view name, double value)
{
    appendAttribute(out, name, number(value));
}

// Text as XML character data or an attribute's value. Characters XML cannot
// carry at all (control characters) are left out.
void appendEscaped(std::string& out, const QString& text)
{
    for (const char c : text.toUtf8().toStdString()) {
        switch (c) {
        case '&': out.append("&amp;"); break;
        case '<': out.append("&lt;"); break;
        case '>': out.append("&gt;"); break;
        case '"': out.append("&quot;"); break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out.push_back(c);
        }
    }
}

std::string colorName(const QColor& color)
{
    return color.name(QColor::HexRgb).toStdString();
}

const char* capName(Qt::PenCapStyle cap)
{
    switch (cap) {
    case Qt::SquareCap: return "square";
    case Qt::RoundCap: return "round";
    default: return nullptr; // butt, the initial value
    }
}

const char* joinName(Qt::PenJoinStyle join)
{
    switch (join) {
    case Qt::BevelJoin: return "bevel";
    case Qt::RoundJoin: return "round";
    default: return nullptr; // miter, the initial value
    }
}

// Path data of M, L, C and Z. A subpath that ends where it began is closed, as
// Qt's stroker takes it, so that its corner there is joined rather than capped.
std::string pathData(const QPainterPath& path)
{
    std::string d;
    auto point = [&](const QPointF& p) {
        appendNumber(d, p.x());
        d.push_back(',');
        appendNumber(d, p.y());
    };
    const int count = path.elementCount();
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = i;
            d.push_back('M');
            point(e);
            break;
        case QPainterPath::LineToElement: {
            const bool last = i + 1 == count || path.elementAt(i + 1).type == QPainterPath::MoveToElement;
            if (last && i - start > 1 && QPointF(e) == QPointF(path.elementAt(start))) {
                d.push_back('Z');
            } else {
                d.push_back('L');
                point(e);
            }
            break;
        }
        case QPainterPath::CurveToElement:
            d.push_back('C');
            point(e);
            break;
        case QPainterPath::CurveToDataElement:
            d.push_back(' ');
            point(e);
            break;
        }
    }
    return d;
}

// The PNG of an image as a data URI.
std::string pngDataUri(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw ZorvikError("Stream write error");
    return "data:image/png;base64," + png.toBase64().toStdString();
}

// A paint engine that writes what it is given as SVG elements in template
// pixels. Shapes drawn one after another in the same style share a group that
// carries it; each text stands alone with its own font attributes, so that a
// reader finds a value's font on its <text>.
class SvgPaintEngine : public QPaintEngine {
public:
    SvgPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }

    bool end() override
    {
        flush();
        return true;
    }

    Type type() const override { return QPaintEngine::User; }

    const std::string& body() const { return m_body; }
    bool hasImages() const { return m_hasImages; }

    void updateState(const QPaintEngineState& state) override
    {
        // Qt hands over the runs of one drawText() with no change of state
        // between them; a text that follows a change is another text.
        flushText();
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyOpacity)
            m_opacity = state.opacity();
        if (flags & DirtyHints)
            m_smoothImages = state.renderHints().testFlag(QPainter::SmoothPixmapTransform);
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyClipEnabled)
            m_clipEnabled = state.isClipEnabled();
        if (flags & (DirtyClipRegion | DirtyClipPath)) {
            QPainterPath clip;
            if (flags & DirtyClipRegion)
                clip.addRegion(state.clipRegion());
            else
                clip = state.clipPath();
            clip = m_transform.map(clip);
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_clipEnabled = false;
                m_clip = QPainterPath();
                break;
            case Qt::ReplaceClip:
                m_clip = clip;
                m_clipEnabled = true;
                break;
            case Qt::IntersectClip:
                m_clip = m_clipEnabled ? m_clip.intersected(clip) : clip;
                m_clipEnabled = true;
                break;
            }
        }
    }

    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r = rects[i].normalized();
            if (cosmeticUnderTransform()) {
                QPainterPath path;
                path.addRect(r);
                addMapped(path, true, false);
                continue;
            }
            std::string element = "<rect";
            appendPlace(element, "x", "y", r.topLeft());
            appendAttribute(element, "width", r.width());
            appendAttribute(element, "height", r.height());
            addShape(element, true, false);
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
        for (int i = 0; i < count; ++i) {
            if (cosmeticUnderTransform()) {
                QPainterPath path(lines[i].p1());
                path.lineTo(lines[i].p2());
                addMapped(path, false, false);
                continue;
            }
            std::string element = "<line";
            appendPlace(element, "x1", "y1", lines[i].p1());
            appendPlace(element, "x2", "y2", lines[i].p2());
            addShape(element, false, false);
        }
    }

    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        const bool polyline = mode == PolylineMode;
        if (cosmeticUnderTransform()) {
            QPainterPath path;
            path.addPolygon(QPolygonF(QList<QPointF>(points, points + count)));
            if (!polyline)
                path.closeSubpath();
            addMapped(path, !polyline, mode == OddEvenMode);
            return;
        }
        std::string element = polyline ? "<polyline" : "<polygon";
        std::string list;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                list.push_back(' ');
            const QPointF p = place(points[i]);
            appendNumber(list, p.x());
            list.push_back(',');
            appendNumber(list, p.y());
        }
        appendAttribute(element, "points", list);
        addShape(element, !polyline, mode == OddEvenMode);
    }

    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        const QPolygonF polygon(QPolygon(QList<QPoint>(points, points + count)));
        drawPolygon(polygon.constData(), count, mode);
    }

    void drawPath(const QPainterPath& path) override
    {
        if (cosmeticUnderTransform()) {
            addMapped(path, true, path.fillRule() == Qt::OddEvenFill);
            return;
        }
        std::string element = "<path";
        appendAttribute(element, "d", pathData(placed(path)));
        addShape(element, true, path.fillRule() == Qt::OddEvenFill);
    }

    void drawEllipse(const QRectF& rect) override
    {
        const QRectF r = rect.normalized();
        if (cosmeticUnderTransform()) {
            QPainterPath path;
            path.addEllipse(r);
            addMapped(path, true, false);
            return;
        }
        const bool circle = r.width() == r.height();
        std::string element = circle ? "<circle" : "<ellipse";
        appendPlace(element, "cx", "cy", r.center());
        if (circle) {
            appendAttribute(element, "r", r.width() / 2);
        } else {
            appendAttribute(element, "rx", r.width() / 2);
            appendAttribute(element, "ry", r.height() / 2);
        }
        addShape(element, true, false);
    }

    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }

    // Qt hands over a text in runs of one script each ("20 °С" is two); a run
    // that goes on where the one before ended joins it, so that each text the
    // drawing writes is one <text> in the file, whose letters a reader finds
    // together. Texts written one after another stay apart, each where Qt put it.
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        const QPointF at = place(point);
        const std::string style = textStyle(item.font());
        if (m_text.open && m_text.style == style && m_text.clip == currentClip() &&
            std::abs(m_text.at.y() - at.y()) < 0.01 && std::abs(m_text.endX - at.x()) < 0.5) {
            m_text.characters += item.text();
            m_text.endX = at.x() + item.width();
            return;
        }
        flushText();
        if (item.text().trimmed().isEmpty())
            return;
        m_text = {true, at, at.x() + item.width(), style, item.text(), currentClip()};
    }

    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override
    {
        const QImage piece = source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
        std::string element = "<image";
        const QRectF r = target.normalized();
        appendPlace(element, "x", "y", r.topLeft());
        appendAttribute(element, "width", r.width());
        appendAttribute(element, "height", r.height());
        appendAttribute(element, "preserveAspectRatio", "none");
        appendAttribute(element, "xlink:href", pngDataUri(piece));
        m_hasImages = true;
        // Qt scales a picture pixel by pixel unless told to smooth it.
        if (!m_smoothImages && piece.size() != r.size().toSize())
            appendAttribute(element, "image-rendering", "optimizeSpeed");
        std::string style;
        if (m_opacity < 1)
            appendAttribute(style, "opacity", m_opacity);
        add(element, style, false);
    }

    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }

private:
    // Under a transform that only moves, coordinates are written where they
    // land; any other transform is written on the element.
    bool onlyMoves() const { return m_transform.type() <= QTransform::TxTranslate; }

    QPointF place(const QPointF& p) const { return onlyMoves() ? m_transform.map(p) : p; }

    QPainterPath placed(const QPainterPath& path) const { return onlyMoves() ? m_transform.map(path) : path; }

    void appendPlace(std::string& element, const char* x, const char* y, const QPointF& p) const
    {
        const QPointF at = place(p);
        appendAttribute(element, x, at.x());
        appendAttribute(element, y, at.y());
    }

    std::string transformAttribute() const
    {
        if (onlyMoves())
            return {};
        const QTransform& t = m_transform;
        std::string matrix = "matrix(";
        for (const double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
            if (matrix.back() != '(')
                matrix.push_back(' ');
            appendNumber(matrix, v);
        }
        matrix.push_back(')');
        std::string out;
        appendAttribute(out, "transform", matrix);
        return out;
    }

    std::string paint(const char* name, const QColor& color) const
    {
        std::string out;
        appendAttribute(out, name, colorName(color));
        const double opacity = color.alphaF() * m_opacity;
        if (opacity < 1)
            appendAttribute(out, std::string(name) + "-opacity", opacity);
        return out;
    }

    // The attributes of the pen and, for a shape that can be filled, the brush.
    std::string shapeStyle(bool fillable, bool evenOdd) const
    {
        std::string style;
        const bool filled = fillable && m_brush.style() != Qt::NoBrush;
        if (!filled)
            appendAttribute(style, "fill", "none");
        else if (m_brush.color() != QColor(Qt::black) || m_opacity < 1)
            style += paint("fill", m_brush.color());
        if (filled && evenOdd)
            appendAttribute(style, "fill-rule", "evenodd");
        if (m_pen.style() == Qt::NoPen)
            return style;
        style += paint("stroke", m_pen.color());
        // A cosmetic pen's width is in template pixels; a width of 0 is one pixel.
        const double width = m_pen.widthF() > 0 ? m_pen.widthF() : 1.0;
        if (width != 1)
            appendAttribute(style, "stroke-width", width);
        if (const char* cap = capName(m_pen.capStyle()))
            appendAttribute(style, "stroke-linecap", cap);
        if (const char* join = joinName(m_pen.joinStyle()))
            appendAttribute(style, "stroke-linejoin", join);
        else if (m_pen.miterLimit() != 2)
            // Qt measures a miter from the join point, SVG across the whole
            // corner: twice as long. Qt's default 2 is SVG's initial 4.
            appendAttribute(style, "stroke-miterlimit", 2 * m_pen.miterLimit());
        if (m_pen.style() != Qt::SolidLine) {
            // Qt measures dashes in pen widths.
            std::string dashes;
            for (const qreal length : m_pen.dashPattern()) {
                if (!dashes.empty())
                    dashes.push_back(',');
                appendNumber(dashes, length * width);
            }
            appendAttribute(style, "stroke-dasharray", dashes);
            if (m_pen.dashOffset() != 0)
                appendAttribute(style, "stroke-dashoffset", m_pen.dashOffset() * width);
        }
        return style;
    }

    std::string textStyle(const QFont& font) const
    {
        std::string style;
        std::string family;
        appendEscaped(family, font.family());
        appendAttribute(style, "font-family", family);
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kScreenDpi / 72;
        appendAttribute(style, "font-size", pixels);
        appendAttribute(style, "font-weight", number(font.weight()));
        appendAttribute(style, "font-style",
                        font.style() == QFont::StyleItalic    ? "italic"
                        : font.style() == QFont::StyleOblique ? "oblique"
                                                              : "normal");
        style += paint("fill", m_pen.color());
        return style;
    }

    void addShape(std::string element, bool fillable, bool evenOdd, bool transformed = true)
    {
        if (m_pen.style() == Qt::NoPen && (!fillable || m_brush.style() == Qt::NoBrush))
            return;
        add(std::move(element), shapeStyle(fillable, evenOdd), true, transformed);
    }

    // A cosmetic pen is as wide whatever the transform. Rather than leave that to
    // a reader (SVG's non-scaling-stroke, which not every renderer knows), its
    // shapes are written where they land, as paths.
    bool cosmeticUnderTransform() const { return m_pen.style() != Qt::NoPen && m_pen.isCosmetic() && !onlyMoves(); }

    void addMapped(const QPainterPath& path, bool fillable, bool evenOdd)
    {
        std::string element = "<path";
        appendAttribute(element, "d", pathData(m_transform.map(path)));
        addShape(element, fillable, evenOdd, false);
    }

    // The clip in force, as the index of its <clipPath>; 0 for none.
    int currentClip()
    {
        if (!m_clipEnabled || m_clip.isEmpty())
            return 0;
        if (m_clipIndex == 0 || m_clip != m_writtenClip) {
            flushRun();
            flushText();
            closeClip();
            m_writtenClip = m_clip;
            m_body += "<clipPath id=\"c" + std::to_string(++m_clipIndex) + "\">";
            const QRectF bounds = m_clip.boundingRect();
            QPainterPath rect;
            rect.addRect(bounds);
            if (rect == m_clip) {
                m_body += "<rect";
                appendAttribute(m_body, "x", bounds.x());
                appendAttribute(m_body, "y", bounds.y());
                appendAttribute(m_body, "width", bounds.width());
                appendAttribute(m_body, "height", bounds.height());
            } else {
                m_body += "<path";
                appendAttribute(m_body, "d", pathData(m_clip));
            }
            m_body += "/></clipPath>\n";
        }
        return m_clipIndex;
    }

    // Adds an element: `element` is its start without the closing "/>".
    void add(std::string element, const std::string& style, bool groupable, bool transformed = true)
    {
        if (transformed)
            element += transformAttribute();
        const int clip = currentClip();
        flushText();
        if (!groupable || clip != m_runClip || style != m_runStyle)
            flushRun();
        if (!groupable) {
            openClip(clip);
            m_body += element + style + "/>\n";
            return;
        }
        m_runClip = clip;
        m_runStyle = style;
        m_run.push_back(std::move(element));
    }

    void openClip(int clip)
    {
        if (clip == m_openClip)
            return;
        closeClip();
        if (clip != 0)
            m_body += "<g clip-path=\"url(#c" + std::to_string(clip) + ")\">\n";
        m_openClip = clip;
    }

    void closeClip()
    {
        if (m_openClip != 0)
            m_body += "</g>\n";
        m_openClip = 0;
    }

    void flushRun()
    {
        if (m_run.empty())
            return;
        openClip(m_runClip);
        const bool shared = m_run.size() > 1 && !m_runStyle.empty();
        if (shared)
            m_body += "<g" + m_runStyle + ">\n";
        for (const std::string& element : m_run)
            m_body += element + (shared ? std::string() : m_runStyle) + "/>\n";
        if (shared)
            m_body += "</g>\n";
        m_run.clear();
    }

    void flushText()
    {
        if (!m_text.open)
            return;
        m_text.open = false;
        flushRun();
        openClip(m_text.clip);
        m_body += "<text xml:space=\"preserve\"";
        appendAttribute(m_body, "x", m_text.at.x());
        appendAttribute(m_body, "y", m_text.at.y());
        m_body += m_text.style + transformAttribute() + ">";
        appendEscaped(m_body, m_text.characters);
        m_body += "</text>\n";
    }

    void flush()
    {
        flushText();
        flushRun();
        closeClip();
    }

    struct PendingText {
        bool open = false;
        QPointF at;
        qreal endX = 0;
        std::string style;
        QString characters;
        int clip = 0;
    };

    std::string m_body;
    bool m_hasImages = false;

    QPen m_pen;
    QBrush m_brush;
    qreal m_opacity = 1;
    bool m_smoothImages = false;
    QTransform m_transform;
    bool m_clipEnabled = false;
    QPainterPath m_clip;

    QPainterPath m_writtenClip;
    int m_clipIndex = 0;
    int m_openClip = 0;
    std::vector<std::string> m_run;
    std::string m_runStyle;
    int m_runClip = 0;
    PendingText m_text;
};

using SvgPaintDevice = ScreenPaintDevice<SvgPaintEngine>;

enum class SvgRoot { File, Inline };

QByteArray svgOf(QSize size, const std::function<void(QPainter&)>& paint, SvgRoot root)
{
    SvgPaintDevice device(size);
    {
        QPainter painter;
        if (!painter.begin(&device))
            throw ZorvikError("Stream write error");
        paint(painter);
        painter.end();
    }
    std::string out;
    if (root == SvgRoot::File)
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\"";
    if (device.engine().hasImages())
        appendAttribute(out, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    if (root == SvgRoot::File) {
        // The A4 sheet the print uses, the long side along the drawing's.
        const bool landscape = size.width() > size.height();
        appendAttribute(out, "width", number(landscape ? kA4Long : kA4Short) + "mm");
        appendAttribute(out, "height", number(landscape ? kA4Short : kA4Long) + "mm");
        // The drawing fills the page, as the print scales it: a template's sides
        // are in A4's proportion to within a pixel, not exactly.
        appendAttribute(out, "preserveAspectRatio", "none");
    } else {
        appendAttribute(out, "width", size.width());
        appendAttribute(out, "height", size.height());
    }
    appendAttribute(out, "viewBox", "0 0 " + std::to_string(size.width()) + ' ' + std::to_string(size.height()));
    out += ">\n";
    out += device.engine().body();
    out += "</svg>\n";
    return QByteArray::fromStdString(out);
}

} // namespace

QByteArray PaintedSvg(QSize size, const std::function<void(QPainter&)>& paint)
{
    return svgOf(size, paint, SvgRoot::File);
}

QByteArray PaintedInlineSvg(QSize size, const std::function<void(QPainter&)>& paint)
{
    return svgOf(size, paint, SvgRoot::Inline);
}

QByteArray SheetSvgBytes(const QImage& picture, const SheetScene& scene, bool shipped)
{
    return PaintedSvg(picture.size(), [&](QPainter& painter) {
        if (shipped) {
            PaintSheetScene(painter, scene);
        } else {
            // The picture already carries the values; written again as text on
            // top of it, they can be found and copied.
            painter.drawImage(QPoint(0, 0), picture);
            PaintSheetTexts(painter, scene);
        }
    });
}

} // namespace zorvik
