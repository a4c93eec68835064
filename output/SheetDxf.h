#pragma once

#include <QByteArray>

namespace zorvik {

struct SheetScene;

// The scene as a DXF drawing for CAD programs (AutoCAD 2000): what PaintSheetScene
// paints, in millimetres on the A4 sheet the print uses (297 x 210 landscape or
// 210 x 297 portrait), as lines, polylines and circles, and texts whose letters
// beyond ASCII are written as \U+XXXX. Each part is on a layer of its own: FRAME
// (the frame and title block), DRAWING, DIMENSIONS and VALUES (one text for each
// of the scene's texts). Needs a template.
QByteArray SheetDxf(const SheetScene& scene);

} // namespace zorvik
