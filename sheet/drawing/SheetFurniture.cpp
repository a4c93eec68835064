/*
 * Draws the parts of a sheet that surround its drawing: border, heading, title block, symbol key,
 * notes and the labels of the input block. The functions keep no state between calls; they place
 * their marks from the Frame or the corner handed to them. Text of variable length is measured in
 * the font it is drawn with, then cut by fitted or broken by drawWrapped. The key and the notes
 * carry a running row downwards, so an entry that wraps pushes the following ones down, and they
 * return that row for the caller to go on from.
 */
#include "SheetFurniture.h"
#include "SheetTextStyle.h"

#include <QFontMetrics>

#include <algorithm>

namespace zorvik::drawing {

void drawFrame(Canvas& canvas, const Frame& frame)
{
    // The scope needs a name: it then lives to the end of the function, while an unnamed one would
    // be gone before the rectangle is drawn.
    const SheetLayerScope frameLayer = canvas.layer(SheetLayer::Frame);
    canvas.rect(frame.left, frame.top, frame.right, frame.bottom, 2);
}

void drawTitle(Canvas& canvas, const Frame& frame, const QString& title, const QString& object)
{
    // The middle of the frame, not of the page; the wider binding margin on the left sets the two
    // apart.
    const int centre = (frame.left + frame.right) / 2;
    canvas.text(centre, frame.top + 14, title, titleFont(), Align::Center);
    canvas.text(centre, frame.top + 36, object, subtitleFont(), Align::Center);
}

namespace {

// `text` cut with an ellipsis to fit `width` in `font`.
QString fitted(const QString& text, const QFont& font, int width)
{
    // Text that fits comes back untouched, with neither ellipsis nor trimming.
    if (SheetTextWidth(font, text) <= width)
        return text;
    QString cut = text;
    // The ellipsis is measured along with the text, so the result fits together with it. When even
    // one character is too much, the loop stops at the empty string and the ellipsis stands alone.
    while (!cut.isEmpty() && SheetTextWidth(font, cut + QStringLiteral("…")) > width)
        cut.chop(1);
    // A cut just after a word leaves a space at the end; trimming it keeps the ellipsis against
    // the word.
    return cut.trimmed() + QStringLiteral("…");
}

} // namespace

void drawTitleBlock(Canvas& canvas, const Frame& frame, const QString& sheetName, const AlbumTitleBlock* album)
{
    const SheetLayerScope frameLayer = canvas.layer(SheetLayer::Frame);
    // The block is three bands of 18 high. The right column, 70 wide, is ruled into all three; the
    // left one has a single rule, so the name and the line below it share the lower 36.
    const int width = 400;
    const int height = 54;
    const int x1 = frame.right - width;
    const int y1 = frame.bottom - height;
    canvas.rect(x1, y1, frame.right, frame.bottom, 2);
    canvas.hline(x1, frame.right, y1 + 18);
    canvas.vline(frame.right - 70, y1, frame.bottom);
    canvas.hline(frame.right - 70, frame.right, y1 + 36);
    QString topLine = QStringLiteral("ZORVIK — расчёт компенсации температурных удлинений");
    QString name = sheetName;
    // Without an album the fixed top line and the bare sheet name stay. The left column is 400 −
    // 70 = 330 wide, and 8 kept free on both sides leaves 314 for text.
    if (album != nullptr) {
        // An object's name and a label are the user's: long ones are cut to the block.
        const int textWidth = width - 70 - 16;
        if (!album->object.isEmpty())
            topLine = fitted(album->object, labelFont(), textWidth);
        // The label and the name are cut as one string, so the end of the sheet name is lost
        // before the label.
        name = fitted(album->label + QStringLiteral(". ") + sheetName, subtitleFont(), textWidth);
    }
    canvas.text(x1 + 8, y1 + 3, topLine, labelFont());
    canvas.text(x1 + 8, y1 + 22, name, subtitleFont());
    canvas.text(x1 + 8, y1 + 38, QStringLiteral("Трубопроводы из полимерных материалов"), labelFont());
    canvas.text(frame.right - 35, y1 + 3, QStringLiteral("Лист"), labelFont(), Align::Center);
    // 35 is half the column's width, which centres the text in it; a single sheet counts as number
    // 1 of 1.
    canvas.text(frame.right - 35, y1 + 21, QString::number(album == nullptr ? 1 : album->sheet), subtitleFont(),
                Align::Center);
    canvas.text(frame.right - 35, y1 + 39, QStringLiteral("Листов %1").arg(album == nullptr ? 1 : album->sheets),
                smallFont(), Align::Center);
}

namespace {

// Writes `text` from (x, y) in lines no wider than `width`, broken between
// words, `lineStep` apart; gives the top of its last line.
int drawWrapped(Canvas& canvas, int x, int y, int width, const QString& text, const QFont& font, int lineStep)
{
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        // A word wider than the column goes on a line of its own and sticks out; without the empty
        // check a blank line would be drawn before it.
        if (!line.isEmpty() && SheetTextWidth(font, longer) > width) {
            canvas.text(x, y, line, font);
            y += lineStep;
            line = word;
        } else {
            line = longer;
        }
    }
    // The loop draws a line only when the next word overflows it, so the last one is still pending
    // here.
    canvas.text(x, y, line, font);
    // Three lines from y = 100 with a step of 14 stand at 100, 114 and 128, and 128 is returned;
    // callers add their own gap to the next entry.
    return y;
}

} // namespace

int drawSymbolKey(Canvas& canvas, int x, int y, int width, const QStringList& extraLines)
{
    const QFont font = smallFont();
    // A line too long for the column goes on under itself, inside the frame.
    const auto describe = [&](int row, const char* text) {
        // 30 for the symbol and 12 of space make the 42 by which the text is moved right and its
        // width reduced.
        return drawWrapped(canvas, x + 42, row, width - 42, QString::fromUtf8(text), font, 14);
    };
    canvas.text(x, y, QStringLiteral("Условные обозначения"), subtitleFont());
    int row = y + 24;
    canvas.pipeH(x, x + 30, row + 5);
    canvas.fixedSupportH(x + 15, row + 5);
    row = describe(row, "— неподвижная опора") + 24;
    canvas.pipeH(x, x + 30, row + 5);
    canvas.slidingSupportH(x + 15, row + 5);
    row = describe(row, "— скользящая опора") + 24;
    canvas.hline(x, x + 30, row + 5);
    canvas.arrow(x, row + 5, Side::Left);
    canvas.arrow(x + 30, row + 5, Side::Right);
    row = describe(row, "— размер, значение над линией") + 20;
    for (const QString& line : extraLines)
        row = drawWrapped(canvas, x, row, width, line, font, 14) + 15;
    // The gap after the last entry is already included.
    return row;
}

int drawNotes(Canvas& canvas, int x, int y, int width, const QStringList& notes)
{
    const QFont font = smallFont();
    canvas.text(x, y, QStringLiteral("Примечания"), subtitleFont());
    int row = y + 20;
    int number = 1;
    // Measured once, so that the texts of the notes share one left edge whatever their number.
    const int indent = SheetTextWidth(font, QStringLiteral("9. "));
    for (const QString& note : notes) {
        canvas.text(x, row, QStringLiteral("%1. ").arg(number++), font);
        row = drawWrapped(canvas, x + indent, row, width - indent, note, font, 14) + 16;
    }
    return row;
}

QString inputLabel(SheetValue value)
{
    switch (value) {
    case SheetValue::ExpansionCoef: return QStringLiteral("Коэффициент линейного расширения трубы α");
    case SheetValue::FloorHeight: return QStringLiteral("Высота этажа H");
    case SheetValue::FloorCount: return QStringLiteral("Количество этажей");
    case SheetValue::HeaterHeight: return QStringLiteral("Высота отопительного прибора h");
    case SheetValue::PieceCount: return QStringLiteral("Количество компенсирующих плеч");
    case SheetValue::OuterDiameter: return QStringLiteral("Наружный диаметр трубы D");
    case SheetValue::MountTemp: return QStringLiteral("Температура воздуха при монтаже tм");
    case SheetValue::FluidTemp: return QStringLiteral("Температура теплоносителя tт");
    case SheetValue::SectionLength: return QStringLiteral("Длина компенсируемого участка L");
    case SheetValue::CompensatorCount: return QStringLiteral("Количество компенсаторов n");
    // Values outside the input block have no name here, and the caller gets an empty string.
    default: return QString();
    }
}

void drawInputBlock(Canvas& canvas, const SheetTemplate& sheet, std::size_t firstRow, int right)
{
    const QFont font = labelFont();
    const int rowHeight = QFontMetrics(font).height();
    // `firstRow` may equal the number of rows, which leaves nothing to draw, but must not exceed
    // it.
    const auto rows = sheet.rows.subspan(firstRow);
    // The rules share one left end, 6 beyond the longest reach of a label, so the labels are
    // measured before anything is drawn.
    int left = right;
    for (const SheetRow& row : rows)
        left = std::min(left, row.x - 8 - SheetTextWidth(font, inputLabel(row.value)) - 6);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        canvas.text(row.x - 8, row.y, inputLabel(row.value), font, Align::Right);
        const int gapTop = row.y + rowHeight;
        // Rows must run from top to bottom. With a row height of 16, rows at 100 and 120 leave a
        // gap of 4 and get no rule; rows at 100 and 130 leave 14, with a rule at 123. The last row
        // has no successor, so an assumed gap of 12 gives it a rule 6 below.
        const int gapBottom = i + 1 < rows.size() ? rows[i + 1].y : gapTop + 12;
        if (gapBottom - gapTop >= 10)
            canvas.hline(left, right, (gapTop + gapBottom) / 2);
    }
}

} // namespace zorvik::drawing
