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

QImage picture(Picture which);
QImage buttonGlyph(const QString& word);
QIcon windowIcon();

} // namespace zorvik::pictures
