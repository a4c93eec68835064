#pragma once

#include "CalculationNote.h"
#include "SheetPrintFace.h"

#include <QByteArray>
#include <QDate>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <vector>

class QPagedPaintDevice;
class QPageLayout;
class QPainter;
class QRectF;

namespace zorvik {

// What the head of a note says besides the calculation itself.
struct NoteHeading {
    // The project file's name without its folder; empty for a project never saved.
    QString projectName;
    QDate date;
};

// In an album, a note's pages are numbered in the album's run of sheets: the
// first of them is `first` of `total`.
struct NotePageNumbers {
    int first = 0; // 0: the note's own numbers, 1 to its page count
    int total = 0;
};

// A calculation note laid out on A4 portrait pages: the title and the object,
// a table of the inputs, each result with its formula, the numbers put in, the
// value before the cut and the value on the sheet, then the remarks; each page
// numbered "Лист N из M". Vector text in the sheet's face.
class NotePages {
public:
    NotePages(const CalculationNote& note, const NoteHeading& heading);

    int count() const { return static_cast<int>(m_pages.size()); }

    // Paints page `index` with the sheet of paper mapped onto `paper` (device
    // coordinates), at one scale, centred: the whole page when `paper` is the
    // paper of a portrait A4 page.
    void paint(QPainter& painter, int index, const QRectF& paper, SheetFaces faces,
               NotePageNumbers numbers = {}) const;

    // One piece of lettering or one rule, in tenths of a millimetre on the paper.
    struct Text {
        QPointF baseline;
        QString text;
        QFont font;
    };
    struct Block {
        qreal height = 0;
        std::vector<Text> texts;
        std::vector<QLineF> rules;
        // A heading stays on the page of what follows it.
        bool keepWithNext = false;
    };

private:
    // A block of m_blocks by its place there, so that a copied note keeps its pages.
    struct Placed {
        std::size_t block;
        qreal top;
    };

    std::vector<Block> m_blocks;
    std::vector<std::vector<Placed>> m_pages;
};

// The page a note is printed on: A4 portrait with no margins.
QPageLayout NotePageLayout();

// Paints every page of `pages` onto a begun painter of `device`, each on a page
// of its own; the first after a new page when `afterOtherPages`. The pages
// take `layout` where given, else the device's paper turned to portrait (a
// printer that cannot turn its paper mid-job gets the note scaled to fit).
// Raises ZorvikError when the device refuses a page.
void PaintNotePages(QPainter& painter, QPagedPaintDevice& device, const NotePages& pages, bool afterOtherPages,
                    const QPageLayout* layout = nullptr);

// The note alone as a PDF file's bytes, as the export writes a sheet.
QByteArray NotePdfBytes(const NotePages& pages);

} // namespace zorvik
