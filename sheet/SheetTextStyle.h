#pragma once

#include "SheetPrintFace.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace zorvik {

// The values go onto the sheet the way a drawing surface writes with its default
// font: a plain sans face 8 points high at the screen's logical resolution, in
// the window-text colour, each text on an opaque white box.

// 8 points at `logicalDpi` dots per inch, rounded to whole pixels: 11 at 96, 13 at 120.
int SheetFontPixelSize(qreal logicalDpi);

// The logical resolution of the primary screen, or 96 when there is no screen.
qreal ScreenLogicalDpi();

// The font at the given pixel height. The size is set in pixels so that the
// resolution stored in a template file cannot scale it.
QFont SheetFont(int pixelSize);

// The font at the screen's size.
QFont SheetFont();

QColor SheetTextColor();

// A text's advance in the font. A sheet measures the same lettering every time
// it is painted, the notes word by word as they wrap: each text is measured once.
int SheetTextWidth(const QFont& font, const QString& text);

// The box a text covers with its top-left corner at (x, y): its advance wide and
// the font's ascent plus descent high.
QRect SheetTextRect(const QFont& font, int x, int y, const QString& text);

// Fills the text's box with white, then writes the text in SheetTextColor(),
// within the box, in the font's `faces`; the box is the font's.
void DrawSheetText(QPainter& painter, const QFont& font, int x, int y, const QString& text,
                   SheetFaces faces = SheetFaces::Screen);

} // namespace zorvik
