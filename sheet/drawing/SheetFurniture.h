#pragma once

#include "Canvas.h"
#include "SheetDrawing.h"
#include "SheetTemplate.h"

#include <QString>
#include <QStringList>

namespace zorvik::drawing {

// What every sheet carries besides its drawing.

// The border of the sheet: a wide margin on the left for binding.
struct Frame {
    int left;
    int top;
    int right;
    int bottom;
};

void drawFrame(Canvas& canvas, const Frame& frame);

// The heading: what is computed, and for which object.
void drawTitle(Canvas& canvas, const Frame& frame, const QString& title, const QString& object);

// The title block in the lower right corner of the frame: the single sheet's,
// or with `album` the album's.
void drawTitleBlock(Canvas& canvas, const Frame& frame, const QString& sheetName,
                    const AlbumTitleBlock* album = nullptr);

// The key of the symbols, with its top-left corner at (x, y), its lines no wider
// than `width`; gives the bottom edge.
int drawSymbolKey(Canvas& canvas, int x, int y, int width, const QStringList& extraLines);

// Numbered notes wrapped to `width`; gives the bottom edge.
int drawNotes(Canvas& canvas, int x, int y, int width, const QStringList& notes);

// The labels of the input block: each label stands to the left of its value,
// right-aligned a few pixels before the value's position, with rules in the
// wider gaps between the groups of rows and under the last one.
void drawInputBlock(Canvas& canvas, const SheetTemplate& sheet, std::size_t firstRow, int right);

// The name of an input or count as the input block shows it.
QString inputLabel(SheetValue value);

} // namespace zorvik::drawing
