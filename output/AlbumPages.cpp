/*
 * Builds an album of many projects: summary table pages first, then for each project that has a
 * sheet its drawing and, if asked for, its calculation note. The constructor fixes the page plan
 * once: it measures the summary rows, splits them into pages, counts note pages and only then
 * numbers the sheets. Painting follows that plan but lays out rows and makes notes again, so both
 * passes must use the same fonts, spacings and arguments. The free functions at the end drive the
 * same page painter for an image, a printer or a PDF, each supplying a resolution and the choice
 * of faces.
 */
#include "AlbumPages.h"

#include "CalculationNote.h"
#include "Errors.h"
#include "NotePages.h"
#include "PageLettering.h"
#include "PdfBytes.h"
#include "SheetDrawing.h"
#include "SheetPrinting.h"
#include "SheetScene.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <numeric>

namespace zorvik {

namespace {

// The summary is laid out in tenths of a millimetre on A4 landscape.
constexpr qreal kPaperWidth = 2970;
constexpr qreal kPaperHeight = 2100;
constexpr qreal kLeft = 200;
constexpr qreal kRight = kPaperWidth - 100;
constexpr qreal kTop = 100;
constexpr qreal kFooterBaseline = kPaperHeight - 80;
// Rows and totals must end above 2020 - 70 = 1950, which keeps them clear of the footer's line of
// text.
constexpr qreal kBottom = kFooterBaseline - 70;
constexpr qreal kPadding = 8;
constexpr qreal kRuleWidth = 2.5;

constexpr int kTitleSize = 50;
constexpr int kHeadingSize = 35;
constexpr int kBodySize = 26;
constexpr int kSmallSize = 24;

// The table's columns: №, label, kind, the inputs, the results, the sheet.
constexpr std::array<qreal, 11> kFixedWidths = {80, 270, 150, 110, 170, 100, 100, 120, 100, 100, 110};
// Columns 3 to 9 hold the inputs, 10 the results and 11 the sheet number, counting from 0.
constexpr std::size_t kInputColumn = 3;
constexpr std::size_t kResultColumn = 10;
constexpr std::size_t kColumnCount = 12;

// Left edge of each column plus the right edge of the last. The fixed widths add up to 1410 of the
// 2670 available, so the results column gets the remaining 1260: it runs from 1500 to 2760, and
// the sheet column from there to 2870.
std::array<qreal, kColumnCount + 1> columnEdges()
{
    std::array<qreal, kColumnCount + 1> edges{};
    const qreal fixed = std::accumulate(kFixedWidths.begin(), kFixedWidths.end(), qreal(0));
    qreal x = kLeft;
    std::size_t fixedIndex = 0;
    for (std::size_t i = 0; i < kColumnCount; ++i) {
        edges[i] = x;
        // The results column has no entry in kFixedWidths, so the index moves on only for the
        // others; column 11 therefore reads entry 10.
        x += i == kResultColumn ? (kRight - kLeft - fixed) : kFixedWidths[fixedIndex++];
    }
    edges[kColumnCount] = kRight;
    return edges;
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

QPageLayout summaryLayout()
{
    // With no margins the printable area is the whole paper, and the summary keeps its own margins
    // through kLeft, kRight, kTop and kBottom.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF());
}

// The paper of `layout` in device pixels at `dpi`, from the painter's origin at
// the printable area's corner.
QRectF paperOf(const QPageLayout& layout, int dpi)
{
    // With margins the result starts at negative coordinates, because the paper's corner lies
    // above and to the left of the painter's origin.
    return QRectF(layout.fullRectPixels(dpi)).translated(-layout.paintRectPixels(dpi).topLeft());
}

} // namespace

// One row of the summary, broken into the lines of each cell.
struct AlbumPages::SummaryRowLayout {
    // Columns 3 to 10 stay empty when remarkSpans is set; the remark is painted across them.
    std::array<QStringList, kColumnCount> cells;
    QStringList remark; // spans the inputs and the results
    bool remarkSpans = false;
    // Includes the padding above and below the text, so the next row starts exactly this far down.
    qreal height = 0;
};

AlbumPages::AlbumPages(std::vector<AlbumProject> projects, AlbumHeading heading, bool withNotes, char separator)
    : m_projects(std::move(projects)), m_heading(std::move(heading)), m_separator(separator)
{
    // Rows and projects are matched by index from here on, so row i must describe project i.
    m_rows = AlbumSummaryRows(m_projects, separator);
    m_totals = AlbumSummaryTotals(m_projects, separator);

    // The summary's pages: the heading on the first, the table's head on each,
    // the totals after the last row.
    const QFont body = PageFont(kBodySize);
    // A default row has number 0, which layOut takes as the request for the table's head.
    const qreal headHeight = layOut(AlbumSummaryRow{}).height;
    // Must equal the distance paintSummary moves down before the table on the first page: the
    // title and 20, one heading line, then two more and 20.
    qreal y = kTop + PageLineHeight(PageFont(kTitleSize, true)) + 3 * PageLineHeight(PageFont(kHeadingSize)) + 40;
    // The first page exists even when there are no projects, so the heading and the totals have
    // somewhere to go.
    m_summaryPages.emplace_back();
    y += headHeight;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const qreal height = layOut(m_rows[i]).height;
        // A page that has no rows yet takes the next one whatever its height; otherwise a very
        // tall row would leave an empty page behind it.
        if (y + height > kBottom && !m_summaryPages.back().empty()) {
            m_summaryPages.emplace_back();
            // A continuation page has one heading line and a gap of 20 above the table's head, the
            // same steps as in paintSummary.
            y = kTop + PageLineHeight(PageFont(kHeadingSize)) + 20 + headHeight;
        }
        m_summaryPages.back().push_back(i);
        y += height;
    }
    // The 40 is the gap paintSummary leaves between the table and the totals.
    const qreal totalsHeight = 40 + qreal(m_totals.size()) * PageLineHeight(body);
    // The added page lists no rows. The flag tells it apart from the equally empty first page of
    // an album without projects, which still shows the table's head.
    if (y + totalsHeight > kBottom) {
        m_summaryPages.emplace_back();
        m_totalsOnPageOfTheirOwn = true;
    }

    // Each note's page count, known before the first page is painted; the
    // notes themselves are made again when their pages are painted.
    std::vector<int> notePages(m_projects.size(), 0);
    if (withNotes) {
        for (std::size_t i = 0; i < m_projects.size(); ++i) {
            if (m_rows[i].hasSheet) {
                const NotePages note(MakeCalculationNote(m_projects[i].data, separator, NoteSymbols::Sheet),
                                     {text(m_projects[i].label), m_heading.noteDate});
                notePages[i] = note.count();
            }
        }
    }
    // Numbering has to wait until both the summary's pages and the notes' pages are counted, since
    // they push later sheets back.
    const AlbumNumbering numbering = NumberAlbum(summaryPageCount(), m_rows, notePages);
    m_firstSheet = numbering.firstSheet;
    m_sheetCount = numbering.sheetCount;
    for (std::size_t i = 0; i < m_summaryPages.size(); ++i)
        m_pages.push_back({PageKind::Summary, i});
    // The order here must agree with the numbering. With two summary pages and a first project
    // that has a three-page note, its drawing is the third page, the note takes the fourth to
    // sixth, and the next drawing is the seventh.
    for (std::size_t i = 0; i < m_projects.size(); ++i) {
        if (!m_rows[i].hasSheet)
            continue;
        m_pages.push_back({PageKind::Sheet, i});
        for (int k = 0; k < notePages[i]; ++k)
            m_pages.push_back({PageKind::Note, i, k});
    }
}

// Wraps each cell to its column and finds the row's height. The constructor calls it to split the
// pages and paintSummary calls it again to draw, so the same row must come out equally high both
// times.
AlbumPages::SummaryRowLayout AlbumPages::layOut(const AlbumSummaryRow& row) const
{
    static const std::array<qreal, kColumnCount + 1> edges = columnEdges();
    const bool head = row.number == 0;
    const QFont font = PageFont(kBodySize, head);
    const QFont small = PageFont(kSmallSize);
    SummaryRowLayout layout;
    // Text wraps to the column's width less padding on both sides: 80 - 16 = 64 for the first
    // column.
    const auto cell = [&](std::size_t column, const QString& content, const QFont& f) {
        return WrapPageText(f, content, edges[column + 1] - edges[column] - 2 * kPadding);
    };
    if (head) {
        const std::vector<std::string>& inputs = AlbumInputHeads();
        layout.cells[0] = cell(0, QStringLiteral("№"), font);
        layout.cells[1] = cell(1, QStringLiteral("Обозначение"), font);
        layout.cells[2] = cell(2, QStringLiteral("Вид"), font);
        for (std::size_t i = 0; i < inputs.size(); ++i)
            layout.cells[kInputColumn + i] = cell(kInputColumn + i, text(inputs[i]), font);
        layout.cells[kResultColumn] = cell(kResultColumn, QStringLiteral("Результаты, как на листе"), font);
        layout.cells[kResultColumn + 1] = cell(kResultColumn + 1, QStringLiteral("Лист"), font);
    } else {
        layout.cells[0] = cell(0, QString::number(row.number), font);
        layout.cells[1] = cell(1, text(row.label), font);
        layout.cells[2] = cell(2, text(row.kind), font);
        if (row.kind.empty()) {
            // Nothing was computed: the error takes the inputs' and results' place.
            layout.remarkSpans = true;
            layout.remark = WrapPageText(font, QStringLiteral("Не вошёл в альбом: ") + text(row.remark),
                                         edges[kResultColumn + 1] - edges[kInputColumn] - 2 * kPadding);
        } else {
            // Seven inputs fill columns 3 to 9; an eighth would land in the results cell, so a row
            // must not carry more.
            for (std::size_t i = 0; i < row.inputs.size(); ++i)
                layout.cells[kInputColumn + i] = cell(kInputColumn + i, text(row.inputs[i]), font);
            QStringList results;
            for (const AlbumValue& value : row.results)
                results << text(value.symbol) + QStringLiteral(" = ") + text(value.text);
            layout.cells[kResultColumn] = cell(kResultColumn, results.join(QStringLiteral("; ")), font);
            if (!row.remark.empty())
                layout.remark = cell(kResultColumn, text(row.remark), small);
        }
        // While the constructor is still measuring, no sheet numbers exist and a dash stands in
        // for them. Row numbers start at 1, so row 3 reads element 2.
        const int sheet = m_firstSheet.empty() ? 0 : m_firstSheet[std::size_t(row.number - 1)];
        layout.cells[kResultColumn + 1] =
            cell(kResultColumn + 1, sheet > 0 ? QString::number(sheet) : QStringLiteral("—"), font);
    }
    qreal lines = 0;
    for (const QStringList& c : layout.cells)
        lines = std::max(lines, qreal(c.size()) * PageLineHeight(font));
    // A spanning remark competes with the other cells for the height, while an ordinary one stands
    // under the results in the small font and adds to theirs.
    if (layout.remarkSpans)
        lines = std::max(lines, qreal(layout.remark.size()) * PageLineHeight(font));
    else if (!layout.remark.isEmpty())
        lines = std::max(lines, qreal(layout.cells[kResultColumn].size()) * PageLineHeight(font) +
                                    qreal(layout.remark.size()) * PageLineHeight(small));
    layout.height = lines + 2 * kPadding;
    return layout;
}

QString AlbumPages::objectLine() const
{
    QStringList parts;
    if (!m_heading.code.isEmpty())
        parts << m_heading.code;
    if (!m_heading.object.isEmpty())
        parts << m_heading.object;
    return parts.join(QStringLiteral(" — "));
}

QPageLayout AlbumPages::pageLayout(int index) const
{
    // An index out of range, negative ones included after the cast, throws std::out_of_range.
    const Page& page = m_pages.at(std::size_t(index));
    switch (page.kind) {
    case PageKind::Summary: return summaryLayout();
    case PageKind::Note: return NotePageLayout();
    case PageKind::Sheet: break;
    }
    // Only a project whose row has hasSheet gets a page of this kind, and the dereference below
    // relies on such a project having a template.
    const SheetTemplate* sheet = ChooseSheetTemplate(m_projects[page.item].data);
    return SheetPdfPageLayout(SheetDrawingSize(*sheet));
}

// Expects the painter's origin at the corner of the printable area and `dpi` to be the resolution
// of the device painted on.
void AlbumPages::paint(QPainter& painter, int index, int dpi, SheetFaces faces) const
{
    const Page& page = m_pages.at(std::size_t(index));
    const QPageLayout layout = pageLayout(index);
    const QRectF paper = paperOf(layout, dpi);
    switch (page.kind) {
    case PageKind::Summary: {
        // One factor for both directions keeps the proportions. At 254 dpi a tenth of a millimetre
        // is one pixel, so the scale is about 1; at 127 dpi it is about 0.5.
        const qreal scale = std::min(paper.width() / kPaperWidth, paper.height() / kPaperHeight);
        painter.save();
        painter.translate(paper.topLeft());
        painter.scale(scale, scale);
        paintSummary(painter, page.item, faces);
        painter.restore();
        return;
    }
    case PageKind::Sheet: {
        const AlbumProject& project = m_projects[page.item];
        const SheetScene scene = SheetSceneOf(project.data, m_separator);
        const QSize size = SheetSceneSize(scene);
        const QRect area = layout.paintRectPixels(dpi);
        const AlbumTitleBlock title{objectLine(), text(project.label), m_firstSheet[page.item], m_sheetCount};
        painter.save();
        // Each direction has its own factor, so the scene fills the printable area exactly; the
        // cast to qreal avoids integer division.
        painter.scale(qreal(area.width()) / size.width(), qreal(area.height()) / size.height());
        PaintSheetScene(painter, scene, faces, &title);
        painter.restore();
        return;
    }
    case PageKind::Note: {
        const AlbumProject& project = m_projects[page.item];
        // Must be made with the same arguments as in the constructor, or page.notePage would no
        // longer match the pages of this note.
        const NotePages note(MakeCalculationNote(project.data, m_separator, NoteSymbols::Sheet),
                             {text(project.label), m_heading.noteDate});
        // The note's first page comes right after the project's drawing, hence the drawing's
        // number plus one.
        note.paint(painter, page.notePage, paper, faces, {m_firstSheet[page.item] + 1, m_sheetCount});
        return;
    }
    }
}

void AlbumPages::paintSummary(QPainter& painter, std::size_t summaryPage, SheetFaces faces) const
{
    static const std::array<qreal, kColumnCount + 1> edges = columnEdges();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, kRuleWidth, Qt::SolidLine, Qt::FlatCap));
    // Takes the baseline, not the top of the line, so callers add the font's ascent to y.
    const auto draw = [&](qreal x, qreal baseline, const QString& line, const QFont& font) {
        painter.setFont(SheetFace(font, line, faces));
        painter.drawText(QPointF(x, baseline), line);
    };
    const QFont heading = PageFont(kHeadingSize);
    qreal y = kTop;
    if (summaryPage == 0) {
        const QFont title = PageFont(kTitleSize, true);
        const QString titleText = QStringLiteral("Ведомость расчётов");
        draw((kLeft + kRight - PageTextWidth(title, titleText)) / 2, y + QFontMetricsF(title).ascent(), titleText,
             title);
        y += PageLineHeight(title) + 20;
        const QString object = objectLine();
        draw(kLeft, y + QFontMetricsF(heading).ascent(),
             QStringLiteral("Объект: ") + (object.isEmpty() ? QStringLiteral("не назван") : object), heading);
        y += PageLineHeight(heading);
        QStringList people;
        if (!m_heading.madeBy.isEmpty())
            people << QStringLiteral("Разработал: ") + m_heading.madeBy;
        if (!m_heading.checkedBy.isEmpty())
            people << QStringLiteral("Проверил: ") + m_heading.checkedBy;
        if (!m_heading.date.isEmpty())
            people << QStringLiteral("Дата: ") + m_heading.date;
        draw(kLeft, y + QFontMetricsF(heading).ascent(), people.join(QStringLiteral("    ")), heading);
        // Covers the line of people, which takes its space even when nobody is named, and one
        // blank line before the table.
        y += 2 * PageLineHeight(heading) + 20;
    } else {
        draw(kLeft, y + QFontMetricsF(heading).ascent(), QStringLiteral("Ведомость расчётов (продолжение)"), heading);
        y += PageLineHeight(heading) + 20;
    }

    // Draws at the current y and moves it down by the row's height, so rows must be painted in
    // table order. `head` must match what layOut used, or the font would differ from the measured
    // one.
    const auto paintRow = [&](const SummaryRowLayout& row, bool head) {
        const QFont font = PageFont(kBodySize, head);
        const QFont small = PageFont(kSmallSize);
        const qreal ascent = QFontMetricsF(font).ascent();
        for (std::size_t c = 0; c < kColumnCount; ++c) {
            qreal baseline = y + kPadding + ascent;
            for (const QString& line : row.cells[c]) {
                draw(edges[c] + kPadding, baseline, line, font);
                baseline += PageLineHeight(font);
            }
            if (c == kResultColumn && !row.remarkSpans) {
                // After the results the baseline is set for another body line; this goes back to
                // that line's top and down by the small font's ascent.
                baseline += QFontMetricsF(small).ascent() - ascent;
                for (const QString& line : row.remark) {
                    draw(edges[c] + kPadding, baseline, line, small);
                    baseline += PageLineHeight(small);
                }
            }
        }
        if (row.remarkSpans) {
            qreal baseline = y + kPadding + ascent;
            for (const QString& line : row.remark) {
                draw(edges[kInputColumn] + kPadding, baseline, line, font);
                baseline += PageLineHeight(font);
            }
        }
        painter.drawLine(QLineF(kLeft, y + row.height, kRight, y + row.height));
        for (std::size_t c = 0; c <= kColumnCount; ++c) {
            // Drops the inner vertical lines at edges 4 to 10 and keeps edges 3 and 11, which
            // frame the spanning remark.
            const bool spanned = row.remarkSpans && c > kInputColumn && c <= kResultColumn;
            if (!spanned)
                painter.drawLine(QLineF(edges[c], y, edges[c], y + row.height));
        }
        y += row.height;
    };

    const bool totalsOnly = m_totalsOnPageOfTheirOwn && summaryPage + 1 == m_summaryPages.size();
    if (!totalsOnly) {
        // Each row draws only its bottom line, so the table's top line is drawn once here.
        painter.drawLine(QLineF(kLeft, y, kRight, y));
        paintRow(layOut(AlbumSummaryRow{}), true);
        // Laid out afresh rather than kept from the constructor, because only now can the sheet
        // column show real numbers.
        for (const std::size_t i : m_summaryPages[summaryPage])
            paintRow(layOut(m_rows[i]), false);
    }
    if (summaryPage + 1 == m_summaryPages.size()) {
        const QFont body = PageFont(kBodySize);
        y += 40;
        for (const std::string& total : m_totals) {
            draw(kLeft, y + QFontMetricsF(body).ascent(), text(total), body);
            y += PageLineHeight(body);
        }
    }
    const QFont small = PageFont(kSmallSize);
    // Summary pages open the album, so the page's own index gives its sheet number; the total is
    // that of the whole album.
    const QString number = QStringLiteral("Лист %1 из %2").arg(summaryPage + 1).arg(m_sheetCount);
    draw(kRight - PageTextWidth(small, number), kFooterBaseline, number, small);
}

// The card's own date is text for the summary, while noteDate goes to the notes. The braces fill
// AlbumHeading by position, so the order of the values matters.
AlbumHeading AlbumHeadingOf(const ObjectCard& card, QDate noteDate)
{
    const auto value = [&card](CardField field) { return QString::fromStdString(card.value(field)); };
    return {value(CardField::Name),      value(CardField::Code), value(CardField::MadeBy),
            value(CardField::CheckedBy), value(CardField::Date), noteDate};
}

QImage AlbumPageImage(const AlbumPages& pages, int index, int dpi)
{
    const QPageLayout layout = pages.pageLayout(index);
    QImage image(layout.fullRectPixels(dpi).size(), QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre after rounding.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage has undefined pixels, so the paper has to be filled before anything is painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    // The image covers the full paper, but AlbumPages::paint counts from the printable area's
    // corner, as on a printer.
    painter.translate(layout.paintRectPixels(dpi).topLeft());
    pages.paint(painter, index, dpi, SheetFaces::Screen);
    return image;
}

// The caller must have set the first page's layout before the painter began; only later pages get
// theirs here.
void PaintAlbum(QPainter& painter, QPagedPaintDevice& device, const AlbumPages& pages)
{
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            // The layout takes effect with the next page, so it has to be set before newPage.
            device.setPageLayout(pages.pageLayout(i));
            if (!device.newPage())
                throw ZorvikError("Printing failed");
        }
        pages.paint(painter, i, device.physicalDpiX(), SheetFaces::Print);
    }
}

void PrintAlbum(QPrinter& printer, const AlbumPages& pages)
{
    printer.setDocName(QString());
    // Set before painting begins, because beginning opens the first page with the layout then in
    // force.
    if (pages.count() > 0 && !printer.setPageLayout(pages.pageLayout(0)))
        throw ZorvikError("Operation not supported on selected printer");
    QPainter painter;
    BeginPrinting(painter, printer);
    PaintAlbum(painter, printer, pages);
    // Ended explicitly because the painter's destructor would drop a failure to finish the job.
    if (!painter.end())
        throw ZorvikError("Printing failed");
}

QByteArray AlbumPdfBytes(const AlbumPages& pages)
{
    // Passed separately because PaintAlbum sets layouts only from the second page on.
    const std::optional<QPageLayout> first = pages.count() > 0 ? std::optional(pages.pageLayout(0)) : std::nullopt;
    return PdfBytes(first, SheetPdfResolution(),
                    [&](QPainter& painter, QPdfWriter& writer) { PaintAlbum(painter, writer, pages); },
                    QStringLiteral("ZORVIK"));
}

} // namespace zorvik
