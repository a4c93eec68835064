#pragma once

#include "ProjectData.h"
#include "SheetPrintFace.h"
#include "SheetTemplate.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace zorvik {

struct AlbumTitleBlock;

// One text of a composed sheet: where it goes and what it says.
struct SheetText {
    int x;
    int y;
    QString text;
};

// The texts of a template for the project's current values, in drawing order:
// each number in the general form with `separator`, followed by its unit.
std::vector<SheetText> SheetTexts(const SheetTemplate& sheet, const ProjectData& data, char separator);

// A result sheet as what it is made of: a template drawing and the texts
// written onto it. The composition writes the texts of a scene onto the
// template's bitmap; a printer paints the whole scene at its own resolution.
struct SheetScene {
    // One of SheetTemplates(), or nullptr when the count has no template.
    const SheetTemplate* sheet = nullptr;
    QFont font;
    std::vector<SheetText> texts;
};

// The scene of the project's sheet for its computed results, in the screen's
// sheet font.
SheetScene SheetSceneOf(const ProjectData& data, char separator);

// The size of the scene in template pixels; empty without a template.
QSize SheetSceneSize(const SheetScene& scene);

// Writes the texts of the scene, as DrawSheetText does, in template pixels.
void PaintSheetTexts(QPainter& painter, const SheetScene& scene, SheetFaces faces = SheetFaces::Screen);

// Paints the template drawing and then the texts, in template pixels; the
// painter's transform takes them to the device. Needs a template. A PDF page
// or a printer takes the print faces; a sheet of an album, its title block.
void PaintSheetScene(QPainter& painter, const SheetScene& scene, SheetFaces faces = SheetFaces::Screen,
                     const AlbumTitleBlock* album = nullptr);

// Whether `picture` is, pixel for pixel, the scene painted at one pixel per
// template pixel: the sheet was composed from the template the program ships,
// as this program draws it. The drawings are made once and kept.
bool IsPictureOfScene(const QImage& picture, const SheetScene& scene);

} // namespace zorvik
