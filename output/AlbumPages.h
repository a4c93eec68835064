#pragma once

#include "AlbumSummary.h"
#include "ObjectCard.h"
#include "SheetPrintFace.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPrinter;
class QPainter;
class QRectF;

namespace zorvik {

// What an album says of its object, from the object's card.
struct AlbumHeading {
    QString object; // the object's name
    QString code;   // its code (шифр)
    QString madeBy;
    QString checkedBy;
    QString date;
    // The date the notes carry.
    QDate noteDate;
};

// The heading of an album of the object whose card is `card`.
AlbumHeading AlbumHeadingOf(const ObjectCard& card, QDate noteDate);

// An object's album as pages: the summary ("Ведомость расчётов") on A4
// landscape, its table's head on every page of it; then each project's sheet
// with the album's title block, each followed, when asked, by its calculation
// note on A4 portrait; every page numbered in one run of sheets. The pages are
// laid out here and painted one at a time, so that a long album holds no more
// than one page's drawing at once.
class AlbumPages {
public:
    AlbumPages(std::vector<AlbumProject> projects, AlbumHeading heading, bool withNotes, char separator);

    int count() const { return static_cast<int>(m_pages.size()); }
    const std::vector<AlbumSummaryRow>& rows() const { return m_rows; }
    int summaryPageCount() const { return static_cast<int>(m_summaryPages.size()); }
    // The album sheet that project `project` stands on, 0 when it has none.
    int sheetOf(std::size_t project) const { return m_firstSheet.at(project); }

    // The page `index` is printed on: A4, turned as its content is.
    QPageLayout pageLayout(int index) const;

    // Paints page `index` on a page of pageLayout(index) at `dpi`, the painter's
    // origin at the corner of the page's printable area, as a printer's is.
    void paint(QPainter& painter, int index, int dpi, SheetFaces faces) const;

private:
    enum class PageKind { Summary, Sheet, Note };
    struct Page {
        PageKind kind;
        std::size_t item; // the summary page, or the project
        int notePage = 0;
    };

    void paintSummary(QPainter& painter, std::size_t summaryPage, SheetFaces faces) const;
    struct SummaryRowLayout;
    SummaryRowLayout layOut(const AlbumSummaryRow& row) const;
    QString objectLine() const;

    std::vector<AlbumProject> m_projects;
    AlbumHeading m_heading;
    char m_separator;
    std::vector<AlbumSummaryRow> m_rows;
    std::vector<std::string> m_totals;
    // Each summary page's rows, as indices into m_rows.
    std::vector<std::vector<std::size_t>> m_summaryPages;
    bool m_totalsOnPageOfTheirOwn = false;
    std::vector<int> m_firstSheet;
    int m_sheetCount = 0;
    std::vector<Page> m_pages;
};

// Page `index` as the screen shows it: the whole sheet of paper, white, at `dpi`.
QImage AlbumPageImage(const AlbumPages& pages, int index, int dpi);

// Paints every page of the album onto a begun painter of `device`, each on a
// new page in its own layout. Raises ZorvikError when the device refuses a page.
void PaintAlbum(QPainter& painter, QPagedPaintDevice& device, const AlbumPages& pages);

// Prints the album on `printer`, each page on A4 turned as its content is;
// raises ZorvikError when the printer or its output file refuses the job.
void PrintAlbum(QPrinter& printer, const AlbumPages& pages);

// The album as a PDF file's bytes.
QByteArray AlbumPdfBytes(const AlbumPages& pages);

} // namespace zorvik
