#pragma once

#include "WindowLayout.h"

#include <QIcon>
#include <QImage>
#include <QString>

namespace zorvik::pictures {

// The main window's pictures as the artwork drew them when the program was
// built, kept in the program itself: a start shows them without drawing them
// again. Each image shares the program's own copy. A key the build did not draw
// gives a null image.
QImage prebuilt(const QString& key);

// The pictures for a screen of the given device pixel ratio: at 1, the prebuilt
// ones; at any other, drawn at the screen's density once and kept.
QImage picture(Picture which, qreal devicePixelRatio = 1);
QImage buttonGlyph(const QString& word, qreal devicePixelRatio = 1);
QImage smallButtonGlyph(const QString& word, qreal devicePixelRatio = 1);
QIcon windowIcon();

} // namespace zorvik::pictures
