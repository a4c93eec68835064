#pragma once

#include "SheetPrintFace.h"
#include "SheetTemplate.h"

#include <QSize>

class QPainter;

namespace zorvik {
struct AlbumTitleBlock;
}

namespace zorvik::drawing {

inline constexpr QSize kRiserSheetSize(760, 1075);
inline constexpr QSize kSectionSheetSize(1060, 750);

// The drawing of a riser through `floors` floors (4: four or more), with room
// left at every text position of `sheet`, in template pixels; with `album`, the
// album's title block.
void drawRiserSheet(QPainter& painter, const SheetTemplate& sheet, int floors, SheetFaces faces,
                    const AlbumTitleBlock* album = nullptr);

// The drawing of a pipeline section with `compensators` compensators (4: four or
// more), with room left at every text position of `sheet`, in template pixels;
// with `album`, the album's title block.
void drawSectionSheet(QPainter& painter, const SheetTemplate& sheet, int compensators, SheetFaces faces,
                      const AlbumTitleBlock* album = nullptr);

} // namespace zorvik::drawing
