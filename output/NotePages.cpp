/*
 * Lays a calculation note out once, after which it can be painted any number of times. The
 * constructor turns the note into blocks measured from their own top edge, then places them on
 * pages in one pass, so a block's height has to be final before that pass. Painting looks the
 * placed blocks up by index and maps the paper's units onto the rectangle the caller passes.
 * PaintNotePages walks the pages of a paged device, and NotePdfBytes runs the same walk on a PDF
 * writer.
 */
#include "NotePages.h"

#include "Errors.h"
#include "PageLettering.h"
#include "PdfBytes.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <algorithm>
#include <array>

namespace zorvik {

namespace {

// Everything is laid out in tenths of a millimetre on A4 paper.
constexpr qreal kPaperWidth = 2100;
constexpr qreal kPaperHeight = 2970;
constexpr qreal kLeft = 250;
constexpr qreal kRight = kPaperWidth - 100;
constexpr qreal kTop = 150;
// The page number's baseline, and the last line of text above it.
constexpr qreal kFooterBaseline = kPaperHeight - 100;
// This comes to 2790, which leaves 2640 units between kTop and here for the blocks of a page.
constexpr qreal kBottom = kFooterBaseline - 80;
constexpr qreal kIndent = 60;
// Clear space on all four sides of a cell's text: the symbol column, 270 wide, wraps its text at
// 252.
constexpr qreal kCellPadding = 9;
constexpr qreal kRuleWidth = 2.5;

// Heights of the lettering in tenths of a millimetre: about 16, 12, 10 and 9 points.
constexpr int kTitleSize = 56;
constexpr int kHeadingSize = 42;
constexpr int kBodySize = 35;
constexpr int kSmallSize = 32;

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

using Block = NotePages::Block;

// Adds `text` to `block` wrapped within [left, right) from the block's current
// height down, and grows the block by its lines.
void addParagraph(Block& block, const QFont& font, const QString& text, qreal left, qreal right)
{
    // Text is painted from its baseline, so the ascent moves each line down from the block's
    // current height. WrapPageText gives one empty line for an empty text, so an empty cell still
    // takes a line's height.
    const qreal ascent = QFontMetricsF(font).ascent();
    for (const QString& line : WrapPageText(font, text, right - left)) {
        block.texts.push_back({QPointF(left, block.height + ascent), line, font});
        block.height += PageLineHeight(font);
    }
}

// `spaceAfter` becomes part of the block's height, so it also counts when the page break is
// decided.
Block paragraph(const QFont& font, const QString& text, qreal left = kLeft, qreal spaceAfter = 0)
{
    Block block;
    addParagraph(block, font, text, left, kRight);
    block.height += spaceAfter;
    return block;
}

Block sectionHeading(const QString& text)
{
    Block block;
    block.height = 40;
    addParagraph(block, PageFont(kHeadingSize, true), text, kLeft, kRight);
    block.height += 15;
    block.keepWithNext = true;
    return block;
}

// The columns of the inputs' table: caption, symbol, value, unit.
constexpr std::array<qreal, 5> kColumns = {kLeft, kLeft + 960, kLeft + 1230, kLeft + 1530, kRight};

// One row of the inputs' table, framed; `top` draws its upper rule as well.
Block tableRow(const std::array<QString, 4>& cells, bool bold, bool top)
{
    const QFont font = PageFont(kBodySize, bold);
    Block block;
    qreal height = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Each cell starts again from the row's top in a block of its own, and the tallest sets
        // the row's height. With lines of 40 units, cells of one and three lines give 9 + 120 + 9
        // = 138.
        Block cell;
        cell.height = kCellPadding;
        addParagraph(cell, font, cells[i], kColumns[i] + kCellPadding, kColumns[i + 1] - kCellPadding);
        height = std::max(height, cell.height + kCellPadding);
        block.texts.insert(block.texts.end(), cell.texts.begin(), cell.texts.end());
    }
    block.height = height;
    // A row's lower rule serves as the upper rule of the next row, so only the table's head asks
    // for `top`.
    if (top)
        block.rules.emplace_back(kColumns.front(), 0, kColumns.back(), 0);
    block.rules.emplace_back(kColumns.front(), height, kColumns.back(), height);
    // The upright rules need the row's final height, so they come after the loop over the cells.
    for (const qreal x : kColumns)
        block.rules.emplace_back(x, 0, x, height);
    return block;
}

QString cutRemark(Cut cut)
{
    return QString::fromUtf8(CutRemark(cut));
}

// A result: its number and name, the formula in symbols, with the numbers put
// in, and the value before the cut with the value on the sheet.
Block resultBlock(int number, const NoteResult& result)
{
    const QFont bold = PageFont(kBodySize, true);
    const QFont body = PageFont(kBodySize);
    const QFont small = PageFont(kSmallSize);
    Block block;
    block.height = 20;
    addParagraph(block, bold, QString::number(number) + QStringLiteral(". ") + fromUtf8(result.title), kLeft, kRight);
    block.height += 8;
    const qreal left = kLeft + kIndent;
    const QString formula = fromUtf8(result.formula);
    addParagraph(block, body, formula, left, kRight);
    // The lines that follow start under the formula's equals sign.
    const qreal equals = left + PageTextWidth(body, formula.left(formula.indexOf(QLatin1Char('='))));
    // `equals` lies past the text before the sign: where that text is 90 wide, this line and the
    // value start at 310 + 90 = 400.
    addParagraph(block, body, QStringLiteral("= ") + fromUtf8(result.substituted), equals, kRight);
    const QString unit = result.unit.empty() ? QString() : QStringLiteral(" ") + fromUtf8(result.unit);
    const QString value =
        QStringLiteral("= ") + fromUtf8(result.uncut) + QStringLiteral(" → ") + fromUtf8(result.stored) + unit;
    // Kept before the value is added, since block.height then moves on and a remark beside the
    // value has to share the baseline of its first line.
    const qreal top = block.height;
    addParagraph(block, body, value, equals, kRight);
    const qreal remarkLeft = equals + PageTextWidth(body, value) + 40;
    // A value long enough to wrap has already put remarkLeft beyond kRight, so its remark goes on
    // lines below it. A remark set beside the value adds nothing to the block's height.
    if (remarkLeft + PageTextWidth(small, cutRemark(result.cut)) <= kRight) {
        const qreal baseline = top + QFontMetricsF(body).ascent();
        block.texts.push_back(
            {QPointF(remarkLeft, baseline), QStringLiteral("(") + cutRemark(result.cut) + ")", small});
    } else {
        addParagraph(block, small, QStringLiteral("(") + cutRemark(result.cut) + ")", equals, kRight);
    }
    return block;
}

} // namespace

NotePages::NotePages(const CalculationNote& note, const NoteHeading& heading)
{
    const QFont body = PageFont(kBodySize);

    Block title;
    const QFont titleFont = PageFont(kTitleSize, true);
    const QString titleText = fromUtf8(NoteWords::title);
    // The title is one unwrapped line centred between the margins: the middle is 1125, so a title
    // 500 wide starts at 875.
    title.texts.push_back(
        {QPointF((kLeft + kRight - PageTextWidth(titleFont, titleText)) / 2, QFontMetricsF(titleFont).ascent()),
         titleText, titleFont});
    title.height = PageLineHeight(titleFont) + 40;
    m_blocks.push_back(title);

    const QString name = heading.projectName.isEmpty() ? fromUtf8(NoteWords::unnamedProject) : heading.projectName;
    const auto fact = [](const char* word, const QString& value) { return fromUtf8(word) + u' ' + value; };
    const std::array<QString, 4> facts = {
        fact(NoteWords::object, fromUtf8(note.object)),
        fact(NoteWords::project, name),
        fact(NoteWords::date, heading.date.toString(QStringLiteral("dd.MM.yyyy"))),
        fact(NoteWords::program, QStringLiteral("ZORVIK " ZORVIK_VERSION)),
    };
    for (const QString& fact : facts)
        m_blocks.push_back(paragraph(body, fact));

    m_blocks.push_back(sectionHeading(fromUtf8(NoteWords::inputsHeading)));
    m_blocks.push_back(tableRow({fromUtf8(NoteWords::quantity), fromUtf8(NoteWords::symbol), fromUtf8(NoteWords::value),
                                 fromUtf8(NoteWords::unit)},
                                true, true));
    // The section heading, this head row and the first input thus form one chain that moves to a
    // new page together.
    m_blocks.back().keepWithNext = true;
    for (const NoteInput& input : note.inputs)
        m_blocks.push_back(
            tableRow({fromUtf8(input.caption), fromUtf8(input.symbol), fromUtf8(input.value), fromUtf8(input.unit)},
                     false, false));

    m_blocks.push_back(sectionHeading(fromUtf8(NoteWords::resultsHeading)));
    m_blocks.push_back(paragraph(PageFont(kSmallSize), fromUtf8(NoteWords::arrowExplained), kLeft, 0));
    // Chains the heading and this explanation to the first result in the same way.
    m_blocks.back().keepWithNext = true;
    int number = 0;
    for (const NoteResult& result : note.results)
        m_blocks.push_back(resultBlock(++number, result));

    m_blocks.push_back(sectionHeading(fromUtf8(NoteWords::remarksHeading)));
    for (const std::string& remark : note.remarks)
        m_blocks.push_back(paragraph(body, fromUtf8(remark), kLeft, 15));

    // Pages: each block whole on one page, a heading with what follows it.
    m_pages.emplace_back();
    // The top of the next block on the current page. The first page is opened before the loop, so
    // a note has at least one page.
    qreal y = kTop;
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        // The height of this block and of the chain that must stay with it. At y = 2650 a heading
        // of 100 with a block of 60 after it would end at 2810, past 2790, so both move on, though
        // the heading alone would fit.
        qreal needed = m_blocks[i].height;
        for (std::size_t j = i; m_blocks[j].keepWithNext && j + 1 < m_blocks.size(); ++j)
            needed += m_blocks[j + 1].height;
        // A page that is still empty takes the block whatever its height; without this test a
        // block taller than a page would leave a blank page before it.
        if (y + needed > kBottom && !m_pages.back().empty()) {
            m_pages.emplace_back();
            y = kTop;
        }
        m_pages.back().push_back({i, y});
        y += m_blocks[i].height;
    }
}

void NotePages::paint(QPainter& painter, int index, const QRectF& paper, SheetFaces faces,
                      NotePageNumbers numbers) const
{
    // One scale for both directions keeps the letters' proportions. On A4 landscape measured in
    // the same units it is min(2970 / 2100, 2100 / 2970), about 0.71.
    const qreal scale = std::min(paper.width() / kPaperWidth, paper.height() / kPaperHeight);
    painter.save();
    // Read from the last call to the first: the page's centre moves to the origin, is scaled
    // there, and then goes to the centre of `paper`.
    painter.translate(paper.center());
    painter.scale(scale, scale);
    painter.translate(-kPaperWidth / 2, -kPaperHeight / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kRuleWidth, Qt::SolidLine, Qt::FlatCap));

    // The face is chosen at painting time, while the baselines stay where the layout put them.
    const auto draw = [&](const Text& text, QPointF offset) {
        painter.setFont(SheetFace(text.font, text.text, faces));
        painter.drawText(text.baseline + offset, text.text);
    };
    for (const Placed& placed : m_pages.at(std::size_t(index))) {
        const QPointF offset(0, placed.top);
        const Block& block = m_blocks[placed.block];
        for (const QLineF& rule : block.rules)
            painter.drawLine(rule.translated(offset));
        for (const Text& text : block.texts)
            draw(text, offset);
    }
    const QFont small = PageFont(kSmallSize);
    // For a note that starts at sheet 5 of 12, the page with index 2 is numbered 7 of 12.
    const QString number = numbers.first > 0
                               ? QStringLiteral("Лист %1 из %2").arg(numbers.first + index).arg(numbers.total)
                               : QStringLiteral("Лист %1 из %2").arg(index + 1).arg(count());
    draw({QPointF(kRight - PageTextWidth(small, number), kFooterBaseline), number, small}, QPointF());
    painter.restore();
}

QPageLayout NotePageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void PaintNotePages(QPainter& painter, QPagedPaintDevice& device, const NotePages& pages, bool afterOtherPages,
                    const QPageLayout* layout)
{
    for (int i = 0; i < pages.count(); ++i) {
        // A begun painter already stands on a page, which the note's first page uses unless others
        // came before. The layout is set ahead of newPage because Qt applies it to the page that
        // call starts.
        if (i > 0 || afterOtherPages) {
            // A printer that cannot turn the paper between pages keeps it as it is.
            if (layout != nullptr)
                device.setPageLayout(*layout);
            else
                device.setPageOrientation(QPageLayout::Portrait);
            if (!device.newPage())
                throw ZorvikError("Printing failed");
        }
        // Asked of the device again for each page, since it may have kept a layout other than the
        // one requested.
        const QPageLayout page = device.pageLayout();
        const int dpi = device.physicalDpiX();
        // The painter's origin is the corner of the printable area, so the paper itself starts at
        // negative coordinates: margins of 50 pixels put its corner at (-50, -50).
        const QRectF paper = QRectF(page.fullRectPixels(dpi)).translated(-page.paintRectPixels(dpi).topLeft());
        pages.paint(painter, i, paper, SheetFaces::Print);
    }
}

QByteArray NotePdfBytes(const NotePages& pages)
{
    // Passed twice: PdfBytes sets it for the first page, and PaintNotePages for the pages after
    // it.
    const QPageLayout layout = NotePageLayout();
    return PdfBytes(layout, 1200,
                    [&](QPainter& painter, QPdfWriter& writer) { PaintNotePages(painter, writer, pages, false, &layout); });
}

} // namespace zorvik
