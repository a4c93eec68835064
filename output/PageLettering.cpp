/*
 * Measures and wraps lettering with fractional font metrics, from which the page layouts take
 * their block heights and line breaks.
 */
#include "PageLettering.h"

#include "SheetTextStyle.h"

#include <QFontMetricsF>

namespace zorvik {

QFont PageFont(int size, bool bold)
{
    QFont font = SheetFont(size);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(bold);
    return font;
}

qreal PageLineHeight(const QFont& font)
{
    return QFontMetricsF(font).lineSpacing() * 1.05;
}

qreal PageTextWidth(const QFont& font, const QString& text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

QStringList WrapPageText(const QFont& font, const QString& text, qreal width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // The first word of a line is taken whatever its width, so an overlong word leaves no
        // empty line before it.
        if (!line.isEmpty() && PageTextWidth(font, longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty or blank text gives one empty line rather than none.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

} // namespace zorvik
