#include "SheetDrawing.h"

#include "drawing/Drawings.h"

#include <QPainter>

#include <cassert>

namespace zorvik {

namespace {

// The count a template is drawn for: 1, 2, 3 or 4 (four or more), from its
// place in the table, which holds the risers first and then the sections.
int drawnCount(const SheetTemplate& sheet)
{
    const std::span<const SheetTemplate> all = SheetTemplates();
    const auto index = &sheet - all.data();
    assert(index >= 0 && std::size_t(index) < all.size());
    return int(index % 4) + 1;
}

} // namespace

QSize SheetDrawingSize(const SheetTemplate& sheet)
{
    return sheet.kind == SheetKind::Riser ? drawing::kRiserSheetSize : drawing::kSectionSheetSize;
}

void PaintSheetDrawing(QPainter& painter, const SheetTemplate& sheet, SheetFaces faces, const AlbumTitleBlock* album)
{
    if (sheet.kind == SheetKind::Riser)
        drawing::drawRiserSheet(painter, sheet, drawnCount(sheet), faces, album);
    else
        drawing::drawSectionSheet(painter, sheet, drawnCount(sheet), faces, album);
}

QImage DrawSheetTemplate(const SheetTemplate& sheet)
{
    QImage image(SheetDrawingSize(sheet), QImage::Format_RGB32);
    // 96 dots per inch, so that anything reading the resolution sees a screen picture.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QPainter painter(&image);
    PaintSheetDrawing(painter, sheet);
    painter.end();
    return image;
}

} // namespace zorvik
