#pragma once

#include "SheetTemplate.h"

#include <QImage>

namespace zorvik::generator {

// The drawing of a riser through `floors` floors (4: four or more), with room
// left at every text position of `sheet`.
QImage drawRiserSheet(const SheetTemplate& sheet, int floors);

// The drawing of a pipeline section with `compensators` compensators (4: four or
// more), with room left at every text position of `sheet`.
QImage drawSectionSheet(const SheetTemplate& sheet, int compensators);

} // namespace zorvik::generator
