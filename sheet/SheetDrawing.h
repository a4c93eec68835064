#pragma once

#include "SheetPrintFace.h"
#include "SheetTemplate.h"

#include <QImage>
#include <QSize>

class QPainter;

namespace zorvik {

// The template drawings are ours, drawn by code: the build writes them as the
// bitmaps pic1.bmp to pic8.bmp, and a printer gets them as lines and text at its
// own resolution.

// The size of a template's drawing in template pixels.
QSize SheetDrawingSize(const SheetTemplate& sheet);

// Paints the drawing of `sheet`, one of SheetTemplates(), on a white sheet from
// the origin, one unit per template pixel; the painter's transform takes it to
// the device, its lettering in `faces`. The painter's state is as it was
// afterwards.
void PaintSheetDrawing(QPainter& painter, const SheetTemplate& sheet, SheetFaces faces = SheetFaces::Screen);

// The drawing as the bitmap the build writes: RGB32 at 96 dots per inch.
QImage DrawSheetTemplate(const SheetTemplate& sheet);

} // namespace zorvik
