#pragma once

#include "SheetPrintFace.h"
#include "SheetTemplate.h"

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace zorvik {

// The template drawings are ours, drawn by code: the build writes them as the
// bitmaps pic1.bmp to pic8.bmp, and a printer gets them as lines and text at its
// own resolution.

// The size of a template's drawing in template pixels.
QSize SheetDrawingSize(const SheetTemplate& sheet);

// What the title block of a sheet in an object's album says in place of the
// single sheet's: the object, the project's label before the sheet's own name,
// and the sheet's number in the album.
struct AlbumTitleBlock {
    QString object; // the object's code and name, as one line
    QString label;
    int sheet = 1;
    int sheets = 1;
};

// Paints the drawing of `sheet`, one of SheetTemplates(), on a white sheet from
// the origin, one unit per template pixel; the painter's transform takes it to
// the device, its lettering in `faces`. The painter's state is as it was
// afterwards. With `album`, the title block is the album's.
void PaintSheetDrawing(QPainter& painter, const SheetTemplate& sheet, SheetFaces faces = SheetFaces::Screen,
                       const AlbumTitleBlock* album = nullptr);

// The drawing as the bitmap the build writes: RGB32 at 96 dots per inch.
QImage DrawSheetTemplate(const SheetTemplate& sheet);

} // namespace zorvik
