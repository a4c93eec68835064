#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace zorvik {

// Where a window whose frame is `frame` goes so that it lies inside `area`:
// where it already does, it stays; otherwise it moves just enough along each
// axis, and along an axis where it is larger than the area it is centred on it.
// Returns the frame's new top-left corner.
QPoint FitInside(const QRect& frame, const QRect& area);

// Moves a window that is being shown for the first time to its designed place,
// taken from the top-left corner of the screen it opens on, or as near to it as
// keeps the whole window, frame included, inside that screen's available area
// (the screen less its task bars). The window is never resized.
void PlaceOnItsScreen(QWidget& window, QPoint designed);

} // namespace zorvik
