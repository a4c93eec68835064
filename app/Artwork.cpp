/*
 * Draws the program's pictures, button faces and icon in code, and supplies the words and keys
 * that go with them. Pictures of fixed size are laid out in logical pixels on a Canvas, which
 * scales them to device pixels and hands out the finished image; the icon and the emblem of free
 * size paint on images of their own. The shared helpers for discs, emblem and lettering change the
 * painter's pen, brush or font without restoring them, so callers set theirs again afterwards.
 * windowPictures() goes through the main window's control table and draws one image for each
 * distinct key.
 */
#include "Artwork.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>

#include <array>
#include <cmath>

namespace zorvik::artwork {

namespace {

// The maker's colours.
const QColor kBlue(0x17, 0x4a, 0x9a);
const QColor kBlueLight(0x4d, 0x92, 0xe3);
const QColor kBlueDark(0x0e, 0x2f, 0x66);
const QColor kRed(0xd4, 0x20, 0x2a);
const QColor kRedLight(0xf4, 0x5e, 0x63);
const QColor kRedDark(0x8e, 0x10, 0x17);
const QColor kInk(0x1a, 0x1a, 0x1a);

// The words the pictures are lettered with.
const char kMakerLine[] = "ТРУБНЫЕ СИСТЕМЫ PP-RCT";
// The line breaks are part of the design: title() draws one entry to a line, while pictureWords()
// joins them with spaces.
const std::array<const char*, 3> kTitleLines = {
    "Программа расчета компенсации",
    "линейного расширения трубопроводов",
    "системы ZORVIK из труб PP-RCT",
};
const char kIntroduction[] =
    "Пластиковые трубопроводы, как и стальные, удлиняются при нагреве: температура трубы в работе отличается "
    "от температуры, при которой ее смонтировали. Чтобы удлинение не изгибало трубопровод и не нагружало "
    "соединения, его воспринимают П-образные и Г-образные компенсаторы. Размеры компенсаторов и расстановка "
    "неподвижных и скользящих опор определяются специальным расчетом.";
const char kDiagramHeading[] = "КАК СДЕЛАТЬ РАСЧЕТ?";
// In step order, so step n is entry n - 1. Both the diagram and pictureWords() read them, which
// keeps the drawn and the spoken words alike.
const std::array<const char*, 3> kStepCaptions = {
    "Введите данные о системе",
    "Ввести данные об участке трубопровода",
    "Распечатать или сохранить расчет",
};

// The face every picture is lettered in, so the pictures look the same on
// every machine that has it.
const char kFace[] = "DejaVu Sans";
// Narrower letters, used on the buttons, where a whole word has to fit across a disc.
const char kCondensedFace[] = "DejaVu Sans Condensed";

// Sizes are in pixels rather than points, so the layouts do not depend on the screen's resolution.
// The size is rounded to a whole number: 107.5 becomes 108.
QFont face(qreal pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false, const char* family = kFace)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(qRound(pixelSize));
    font.setWeight(weight);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// The largest pixel size, at most `largest`, at which every line fits `width`.
QFont fitted(const QStringList& lines, qreal width, int largest, QFont::Weight weight = QFont::Normal,
             bool italic = false, const char* family = kFace)
{
    // Tries each whole size downwards and takes the first at which no line is too wide. Sizes end
    // at 7 here; the fallback of 6 below is returned without being measured, so a very long line
    // may still overrun.
    for (int size = largest; size > 6; --size) {
        const QFont font = face(size, weight, italic, family);
        const QFontMetricsF metrics(font);
        bool fits = true;
        for (const QString& line : lines)
            fits = fits && metrics.horizontalAdvance(line) <= width;
        if (fits)
            return font;
    }
    return face(6, weight, italic, family);
}

// A white canvas of `width` x `height` logical pixels, `scale` device pixels
// each; painted on in 32 bits, handed out in 24 with that device pixel ratio.
class Canvas {
public:
    // Both sides are rounded to whole device pixels: 355 x 122 at a scale of 1.5 becomes 533 x
    // 183.
    Canvas(int width, int height, qreal scale)
        : m_image(qRound(width * scale), qRound(height * scale), QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        // Must be set before the painter begins, so that the painter takes up the ratio and all
        // drawing code can keep to logical pixels.
        m_image.setDevicePixelRatio(scale);
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    QPainter& painter() { return m_painter; }

    // Ends the painting before the image is converted, so nothing can be drawn on this canvas
    // afterwards. Call it once, last.
    QImage finish()
    {
        m_painter.end();
        return m_image.convertToFormat(QImage::Format_RGB888);
    }

private:
    // Declared before the painter on purpose: members are destroyed in reverse order, so the
    // painter goes first and does not outlive the image it paints on.
    QImage m_image;
    QPainter m_painter;
};

// A soft shadow under a disc, on the white ground.
void drawDiscShadow(QPainter& p, QPointF centre, qreal radius)
{
    // Shifted down by 0.07 of the radius, so the shadow shows mostly below. Its lowest point is
    // 0.07 + 1.06 = 1.13 radii under the disc's centre, and every picture with a shadow needs that
    // much room.
    const QPointF c = centre + QPointF(0, radius * 0.07);
    QRadialGradient shadow(c, radius * 1.06);
    // The gradient keeps its first colour up to this stop, which lies at 0.86 x 1.06, about 0.91
    // of the disc's radius. The fading thus begins under the disc and only its soft end is seen.
    shadow.setColorAt(0.86, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c, radius * 1.06, radius * 1.06);
}

// A glossy disc: lighter at the top, a thin darker rim and a soft highlight.
void drawDisc(QPainter& p, QPointF centre, qreal radius, const QColor& light, const QColor& base, const QColor& dark,
              bool shadow = true)
{
    if (shadow)
        drawDiscShadow(p, centre, radius);

    QLinearGradient body(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);
    body.setColorAt(0.0, light);
    body.setColorAt(0.55, base);
    body.setColorAt(1.0, dark);
    // The rim is 3.5 % of the radius but at least one pixel wide: 1.75 for a radius of 50, and 1
    // rather than 0.54 for the icon's 15.5. Half of it lies outside the radius.
    p.setPen(QPen(dark, qMax<qreal>(1.0, radius * 0.035)));
    p.setBrush(body);
    p.drawEllipse(centre, radius, radius);

    // The highlight: an ellipse over the upper half, fading downwards.
    const QRectF gloss(centre.x() - radius * 0.72, centre.y() - radius * 0.93, radius * 1.44, radius * 0.95);
    QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
    shine.setColorAt(0.0, QColor(255, 255, 255, 150));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(gloss);
}

// White lettering with a faint darker shadow, centred on `centre`.
void drawCentredText(QPainter& p, QPointF centre, const QString& text, const QFont& font, const QColor& colour,
                     const QColor& shadow)
{
    // Centred on the capitals' height, so every word sits on the same line
    // whatever its descenders.
    const QFontMetricsF metrics(font);
    // drawText() takes the baseline's left end, so the text starts half its width to the left and
    // its baseline lies half a capital's height below the centre.
    const QPointF origin(centre.x() - metrics.horizontalAdvance(text) / 2.0, centre.y() + metrics.capHeight() / 2.0);
    p.setFont(font);
    // A fully transparent shadow colour means no shadow at all.
    if (shadow.alpha() > 0) {
        p.setPen(shadow);
        // The shadow drops by 1/24 of the font's size, at least one pixel: 4.5 for digits of 108
        // pixels, 1 for words of 18. The font must have been given its size in pixels, as face()
        // does, or pixelSize() has no useful value.
        p.drawText(origin + QPointF(0, qMax<qreal>(1.0, font.pixelSize() / 24.0)), text);
    }
    p.setPen(colour);
    p.drawText(origin, text);
}

// One look for the numbered discs, in the diagram and on their own. The digit's size follows the
// radius: 45 pixels at a radius of 36.
void drawStepDisc(QPainter& p, QPointF centre, qreal radius, int digit)
{
    drawDisc(p, centre, radius, kBlueLight, kBlue, kBlueDark);
    drawCentredText(p, centre, QString::number(digit), face(radius * 1.25, QFont::Bold), Qt::white,
                    QColor(0x0b, 0x25, 0x52, 120));
}

// The emblem: a blue disc holding a pipe bent into a U-shaped expansion loop,
// the thing every calculation of the program is about.
void drawEmblem(QPainter& p, QPointF centre, qreal radius, bool detailed)
{
    // The plain form leaves out the shadow, the ring and the supports, which would blur together
    // at icon size.
    drawDisc(p, centre, radius, kBlueLight, kBlue, kBlueDark, detailed);

    p.setBrush(Qt::NoBrush);
    if (detailed) {
        p.setPen(QPen(QColor(255, 255, 255, 200), radius * 0.035));
        p.drawEllipse(centre, radius * 0.86, radius * 0.86);
    }

    const qreal r = radius;
    const QPointF c = centre;
    // The radius of the loop's rounded corners. Each corner below stops this far short of the turn
    // and curves round it, with the sharp corner as the control point.
    const qreal bend = r * 0.16;
    QPainterPath loop;
    // All points are fractions of the radius from the centre, with y growing downwards: the pipe
    // runs in at 0.30 below, climbs to 0.34 above, crosses over and comes down again on the other
    // side.
    loop.moveTo(c + QPointF(-0.74 * r, 0.30 * r));
    loop.lineTo(c + QPointF(-0.30 * r - bend, 0.30 * r));
    loop.quadTo(c + QPointF(-0.30 * r, 0.30 * r), c + QPointF(-0.30 * r, 0.30 * r - bend));
    loop.lineTo(c + QPointF(-0.30 * r, -0.34 * r + bend));
    loop.quadTo(c + QPointF(-0.30 * r, -0.34 * r), c + QPointF(-0.30 * r + bend, -0.34 * r));
    loop.lineTo(c + QPointF(0.30 * r - bend, -0.34 * r));
    loop.quadTo(c + QPointF(0.30 * r, -0.34 * r), c + QPointF(0.30 * r, -0.34 * r + bend));
    loop.lineTo(c + QPointF(0.30 * r, 0.30 * r - bend));
    loop.quadTo(c + QPointF(0.30 * r, 0.30 * r), c + QPointF(0.30 * r + bend, 0.30 * r));
    loop.lineTo(c + QPointF(0.74 * r, 0.30 * r));

    // The same path is stroked twice, a wide white line and then a narrower red one, which leaves
    // a white edge of 0.06 radii on each side: 3 pixels at a radius of 50. Flat caps end the pipe
    // inside the disc instead of lengthening it.
    p.setPen(QPen(Qt::white, r * 0.27, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(loop);
    p.setPen(QPen(kRed, r * 0.15, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(loop);

    if (detailed) {
        // The two fixed supports the loop works between.
        p.setPen(Qt::NoPen);
        // Drawn last, so the supports lie across the pipe. They are 0.32 radii high and so stand
        // out a little beyond its white outline, which is 0.27 wide.
        p.setBrush(Qt::white);
        for (const qreal side : {-1.0, 1.0}) {
            const QPointF foot = c + QPointF(side * 0.55 * r, 0.30 * r);
            p.drawRect(QRectF(foot.x() - r * 0.035, foot.y() - r * 0.16, r * 0.07, r * 0.32));
        }
    }
}

} // namespace

// The emblem stands on the left, and the name, the rule and the motto share one left edge. The
// name is fitted first, because the rule and the motto take their width from it.
QImage logo(qreal scale)
{
    Canvas canvas(355, 122, scale);
    QPainter& p = canvas.painter();

    // With a radius of 50 the shadow ends at 59 + 56.5 = 115.5, inside the height of 122.
    drawEmblem(p, QPointF(60, 59), 50, true);

    const QString first = QStringLiteral("ZOR");
    const QString second = QStringLiteral("VIK");
    const qreal left = 124;
    const qreal right = 347;
    // Both halves are measured as one word, so they get one size and together stay within the 223
    // pixels between the edges.
    const QFont name = fitted({first + second}, right - left, 60, QFont::Black);
    const QFontMetricsF nameMetrics(name);
    const qreal baseline = 70;
    p.setFont(name);
    p.setPen(kBlue);
    p.drawText(QPointF(left, baseline), first);
    p.setPen(kRed);
    // The second colour starts where the first part's advance ends, so the two halves read as one
    // word.
    p.drawText(QPointF(left + nameMetrics.horizontalAdvance(first), baseline), second);

    const qreal nameRight = left + nameMetrics.horizontalAdvance(first + second);
    p.setPen(QPen(kRed, 2));
    p.drawLine(QPointF(left + 2, baseline + 10), QPointF(nameRight, baseline + 10));

    QFont motto = face(11, QFont::DemiBold);
    motto.setLetterSpacing(QFont::AbsoluteSpacing, 1.6);
    p.setFont(motto);
    p.setPen(kBlueDark);
    p.drawText(QRectF(left, baseline + 15, nameRight - left, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(kMakerLine));
    return canvas.finish();
}

QImage title(qreal scale)
{
    Canvas canvas(452, 94, scale);
    QPainter& p = canvas.painter();
    QStringList lines;
    for (const char* line : kTitleLines)
        lines << QString::fromUtf8(line);
    const QFont font = fitted(lines, 440, 26, QFont::Bold);
    const QFontMetricsF metrics(font);
    const qreal step = 94.0 / lines.size();
    p.setFont(font);
    p.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        // Centres ascent and descent together in the line's band. With a band of 31.33, an ascent
        // of 24 and a descent of 6, the baseline lies 24.67 below the band's top, leaving 0.67
        // free above and below.
        const qreal baseline = step * i + (step + metrics.ascent() - metrics.descent()) / 2.0;
        p.drawText(QPointF(2, baseline), lines[i]);
    }
    return canvas.finish();
}

QImage webAddress(qreal scale)
{
    Canvas canvas(247, 38, scale);
    QPainter& p = canvas.painter();
    struct Piece {
        const char* text;
        QColor colour;
    };
    // Joined, the pieces must read the same as the text pictureWords() gives for this picture;
    // change both together.
    const std::array<Piece, 3> pieces = {{{"www.", kBlue}, {"zorvik", kRed}, {".example", kBlue}}};
    QString whole;
    for (const Piece& piece : pieces)
        whole += QString::fromLatin1(piece.text);
    const QFont font = fitted({whole}, 231, 22, QFont::Bold, true);
    const QFontMetricsF metrics(font);
    // The whole is centred once and the pieces then follow one another by their advances. As the
    // font was fitted to 231 of the 247 pixels, at least 8 remain free on each side.
    qreal x = (247 - metrics.horizontalAdvance(whole)) / 2.0;
    const qreal baseline = (38 + metrics.ascent() - metrics.descent()) / 2.0;
    p.setFont(font);
    for (const Piece& piece : pieces) {
        const QString text = QString::fromLatin1(piece.text);
        p.setPen(piece.colour);
        p.drawText(QPointF(x, baseline), text);
        x += metrics.horizontalAdvance(text);
    }
    return canvas.finish();
}

QImage introduction(qreal scale)
{
    const int width = 805;
    const int height = 47;
    Canvas canvas(width, height, scale);
    QPainter& p = canvas.painter();

    const QString text = QString::fromUtf8(kIntroduction);

    // Ragged right, with room between the lines: the largest size from 12
    // pixels down whose lines, a third of the size apart, fill the height.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    for (int size = 12;; --size) {
        // The line spacing, rounded up to whole pixels: 16 for size 12, 15 for size 11. In a
        // height of 47, size 12 has room for two lines and size 11 for three.
        const qreal step = std::ceil(size * 4 / 3.0);
        QTextLayout layout(text, face(size));
        layout.setTextOption(option);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) {
            // The width comes first: the line has no contents or height until it is set, and the
            // position below uses that height to centre the line in its step.
            line.setLineWidth(width - 2);
            line.setPosition(QPointF(1, step * lines + (step - line.height()) / 2.0));
        }
        layout.endLayout();
        // Size 7 is drawn whether it fits or not, which also guarantees that the loop ends.
        if (lines * step <= height || size <= 7) {
            p.setPen(Qt::black);
            layout.draw(&p, QPointF(0, 0));
            break;
        }
    }
    return canvas.finish();
}

QImage stepDiagram(qreal scale)
{
    const int width = 694;
    Canvas canvas(width, 216, scale);
    QPainter& p = canvas.painter();

    const QString heading = QString::fromUtf8(kDiagramHeading);
    const QFont headingFont = face(30, QFont::Bold, true);
    p.setFont(headingFont);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 0, width, 46), Qt::AlignCenter, heading);

    const qreal column = width / 3.0;
    const qreal discY = 100;
    const qreal radius = 36;

    // The lines from each step to the next, ending in a dot before the next disc.
    p.setPen(QPen(Qt::black, 1.4));
    p.setBrush(Qt::black);
    for (int i = 0; i < 2; ++i) {
        // Columns are 231.33 wide, so the first centre is at 115.67 and the second at 347. The
        // first line runs from 161.67 to 299, and its dot ends at 302.5, clear of the next disc's
        // edge at 311.
        const qreal from = column * (i + 0.5) + radius + 10;
        const qreal to = column * (i + 1.5) - radius - 12;
        p.drawLine(QPointF(from, discY), QPointF(to, discY));
        p.drawEllipse(QPointF(to, discY), 3.5, 3.5);
    }

    const QFont captionFont = face(14);
    for (int i = 0; i < 3; ++i) {
        const qreal centreX = column * (i + 0.5);
        drawStepDisc(p, QPointF(centreX, discY), radius, i + 1);
        // Font and pen are set again in each round because drawing the disc has just changed them.
        p.setFont(captionFont);
        p.setPen(kInk);
        // A caption is 210 pixels wide in a column of 231.33, so neighbours stay apart. It starts
        // at 150 and has 60 pixels to wrap in, ending above the picture's lower edge at 216.
        p.drawText(QRectF(centreX - 105, discY + radius + 14, 210, 60),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(kStepCaptions[i]));
    }
    return canvas.finish();
}

QImage stepDisc(int digit, qreal scale)
{
    Canvas canvas(200, 199, scale);
    // The centre lies above the middle to make room for the shadow, which reaches 94 + 86 x 1.13,
    // about 191 of the 199 pixels.
    drawStepDisc(canvas.painter(), QPointF(100, 94), 86, digit);
    return canvas.finish();
}

// A picture button's face: a glossy disc of `colours` (light, base, dark) on a
// square of `size`, with one white bold word in `font`.
QImage discGlyph(const QString& word, int size, qreal radius, const std::array<QColor, 3>& colours, const QFont& font,
                 const QColor& shadow, qreal scale)
{
    Canvas canvas(size, size, scale);
    QPainter& p = canvas.painter();
    // Raised by 2 pixels for the shadow's sake: on the 110 pixel face the disc's centre is at 53
    // and the shadow ends at 109.5.
    const QPointF centre(size / 2.0, size / 2.0 - 2);
    drawDisc(p, centre, radius, colours[0], colours[1], colours[2]);
    drawCentredText(p, centre, word.toUpper(), font, Qt::white, shadow);
    return canvas.finish();
}

QImage buttonGlyph(const QString& word, qreal scale)
{
    const qreal radius = 50;
    // One size for every button, set by the longest word, so the faces match.
    const QFont font = fitted({QString::fromUtf8("СОХРАНИТЬ")}, radius * 1.76, 18, QFont::Bold, false, kCondensedFace);
    return discGlyph(word, 110, radius, {kRedLight, kRed, kRedDark}, font, QColor(0x5c, 0x05, 0x0a, 150), scale);
}

QImage smallButtonGlyph(const QString& word, qreal scale)
{
    const qreal radius = 32;
    // Unlike the large buttons, each word here gets its own size, at most 13 pixels, within 54.4
    // pixels of the disc's width of 64.
    const QFont font = fitted({word}, radius * 1.7, 13, QFont::Bold, false, kCondensedFace);
    return discGlyph(word, 72, radius, {kBlueLight, kBlue, kBlueDark}, font, QColor(0x05, 0x1a, 0x40, 150), scale);
}

QImage iconImage()
{
    // Painted in full colour first, since QPainter cannot paint on an indexed image.
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // The rim is one pixel wide here, so the disc reaches 15.5 + 0.5 = 16 pixels from the
        // centre and just fills the image.
        drawEmblem(p, QPointF(16, 16), 15.5, false);
    }
    const QList<QRgb> palette = {
        qRgb(255, 255, 255),    qRgb(0, 0, 0),          kBlue.rgb(),
        kBlueLight.rgb(),       kBlueDark.rgb(),        kRed.rgb(),
        kRedLight.rgb(),        kRedDark.rgb(),         qRgb(0x2f, 0x6c, 0xc0),
        qRgb(0x9c, 0xbd, 0xeb), qRgb(0xe8, 0x9a, 0x9d), qRgb(0xc0, 0xc0, 0xc0),
        qRgb(0x80, 0x80, 0x80), qRgb(0x7a, 0x5a, 0x9a), qRgb(0xb0, 0x40, 0x60),
        qRgb(0x60, 0x90, 0xc8),
    };
    // Each pixel takes the nearest of the 16 colours. Dithering is turned off, as it would scatter
    // dots over an image this small.
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither | Qt::AvoidDither);
}

QIcon windowIcon()
{
    // Goes through a QPixmap, so the QGuiApplication must exist before this is called.
    return QIcon(QPixmap::fromImage(iconImage()));
}

QImage emblemImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The rim's pen and, on the detailed emblem, the drop shadow reach beyond the
    // disc; both must stay inside the image.
    const bool detailed = size >= 48;
    const qreal half = size / 2.0;
    // The divisor is how far the drawing reaches in radii: 1.13 with the shadow, 1.0175 with half
    // the rim. The half pixel taken off covers a rim held at its minimum width. For a size of 48
    // the radius is 23.5 / 1.13, about 20.8, and the shadow ends at 23.5 of 24.
    const qreal radius = (half - 0.5) / (detailed ? 1.13 : 1.0175);
    drawEmblem(p, QPointF(half, half), radius, detailed);
    // The painting has to end before the image is handed out; the painter would otherwise still be
    // active on it at the return.
    p.end();
    return image;
}

QImage picture(Picture which, qreal scale)
{
    switch (which) {
    case Picture::Logo: return logo(scale);
    case Picture::Title: return title(scale);
    case Picture::WebAddress: return webAddress(scale);
    case Picture::Introduction: return introduction(scale);
    case Picture::StepDiagram: return stepDiagram(scale);
    case Picture::StepDisc1: return stepDisc(1, scale);
    case Picture::StepDisc2: return stepDisc(2, scale);
    case Picture::StepDisc3: return stepDisc(3, scale);
    case Picture::None: break;
    }
    // No picture gives a null image.
    return {};
}

PictureWords pictureWords(Picture which)
{
    const auto utf8 = [](const char* text) { return QString::fromUtf8(text); };
    // Steps count from 1 and the captions from 0, so the digit must be 1 to 3.
    const auto step = [&utf8](int digit) {
        return PictureWords{utf8("Шаг %1").arg(digit), utf8(kStepCaptions[digit - 1])};
    };
    switch (which) {
    case Picture::Logo: return {utf8("Логотип ZORVIK"), utf8(kMakerLine)};
    case Picture::Title: {
        QStringList lines;
        for (const char* line : kTitleLines)
            lines << utf8(line);
        // The title's words are its whole content, so the second text stays empty.
        return {lines.join(u' '), {}};
    }
    case Picture::WebAddress: return {QStringLiteral("www.zorvik.example"), utf8("Адрес сайта")};
    case Picture::Introduction: return {utf8("О программе"), utf8(kIntroduction)};
    case Picture::StepDiagram: {
        QStringList steps;
        // Builds one sentence for each step, "1. Введите данные о системе." and so on, so the
        // diagram can be followed without being seen.
        for (int i = 0; i < int(kStepCaptions.size()); ++i)
            steps << QStringLiteral("%1. %2.").arg(i + 1).arg(utf8(kStepCaptions[i]));
        return {utf8(kDiagramHeading), steps.join(u' ')};
    }
    case Picture::StepDisc1: return step(1);
    case Picture::StepDisc2: return step(2);
    case Picture::StepDisc3: return step(3);
    case Picture::None: break;
    }
    return {};
}

QString pictureKey(Picture which)
{
    // The key carries the enum's numeric value, so renumbering Picture changes the keys.
    return QStringLiteral("picture-%1").arg(static_cast<int>(which));
}

QString buttonGlyphKey(const QString& word)
{
    return QStringLiteral("glyph-") + word;
}

QString smallButtonGlyphKey(const QString& word)
{
    // A prefix of its own keeps a small face apart from a large one with the same word.
    return QStringLiteral("small-glyph-") + word;
}

QString iconKey()
{
    return QStringLiteral("icon");
}

// Collects the images in the order the controls first need them, with the icon last. All are drawn
// at the default scale.
std::vector<KeyedPicture> windowPictures()
{
    std::vector<KeyedPicture> pictures;
    // Takes a function rather than an image, so a key already present costs a search and no
    // drawing. Two buttons with the same word and kind share one entry.
    const auto add = [&pictures](const QString& key, const auto& draw) {
        for (const KeyedPicture& done : pictures)
            if (done.key == key)
                return;
        pictures.push_back({key, draw()});
    };
    for (const ControlRow& row : kMainWindowControls) {
        if (row.kind == ControlKind::Picture)
            add(pictureKey(row.picture), [&row] { return picture(row.picture); });
        if (row.kind == ControlKind::PictureButton) {
            const QString word = QString::fromUtf8(row.text);
            add(buttonGlyphKey(word), [&word] { return buttonGlyph(word); });
        }
        if (row.kind == ControlKind::SmallPictureButton) {
            const QString word = QString::fromUtf8(row.text);
            add(smallButtonGlyphKey(word), [&word] { return smallButtonGlyph(word); });
        }
    }
    add(iconKey(), [] { return iconImage(); });
    return pictures;
}

} // namespace zorvik::artwork
