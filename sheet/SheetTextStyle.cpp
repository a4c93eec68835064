#include "SheetTextStyle.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <cmath>
#include <mutex>
#include <unordered_map>

namespace zorvik {

int SheetFontPixelSize(qreal logicalDpi)
{
    return static_cast<int>(std::lround(8.0 * logicalDpi / 72.0));
}

qreal ScreenLogicalDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont SheetFont(int pixelSize)
{
    // Liberation Sans has the narrow figures of the classic 8-point screen face;
    // any other sans face serves where it is missing.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setPixelSize(pixelSize);
    // The grey antialiasing and light hinting of the templates' own lettering,
    // named rather than left to the platform: fontconfig's defaults on Linux,
    // full hinting in Qt's own font database on Windows, none once Qt scales
    // for a high-density screen. The values must come out the same wherever
    // the sheet is composed.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

QFont SheetFont()
{
    return SheetFont(SheetFontPixelSize(ScreenLogicalDpi()));
}

QColor SheetTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

int SheetTextWidth(const QFont& font, const QString& text)
{
    static std::mutex mutex;
    static std::unordered_map<QString, int> widths;
    const QString key = font.key() + QChar(u'\n') + text;
    const std::lock_guard lock(mutex);
    const auto known = widths.find(key);
    if (known != widths.end())
        return known->second;
    // The values change from project to project: a program that composes many
    // sheets does not keep every width it ever measured.
    if (widths.size() >= 4096)
        widths.clear();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.emplace(key, width);
    return width;
}

QRect SheetTextRect(const QFont& font, int x, int y, const QString& text)
{
    return QRect(x, y, SheetTextWidth(font, text), QFontMetrics(font).height());
}

void DrawSheetText(QPainter& painter, const QFont& font, int x, int y, const QString& text, SheetFaces faces)
{
    const QFontMetrics metrics(font);
    const QRect box = SheetTextRect(font, x, y, text);
    painter.save();
    painter.fillRect(box, Qt::white);
    // A glyph's edge can reach a pixel past the advance; the text keeps to its box
    // so that the drawing around it stays as it was.
    painter.setClipRect(box);
    painter.setFont(SheetFace(font, text, faces));
    painter.setPen(SheetTextColor());
    painter.drawText(x, y + metrics.ascent(), text);
    painter.restore();
}

} // namespace zorvik
