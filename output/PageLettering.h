#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace zorvik {

// The lettering of the documents laid out on A4 pages (the calculation note,
// the album's summary), measured in tenths of a millimetre on the paper.

// The sheet's face at `size` tenths of a millimetre, laid out on its own
// unhinted metrics: a page is measured once and painted on screens, printers
// and PDF pages alike.
QFont PageFont(int size, bool bold = false);

// The distance from one line's baseline to the next.
qreal PageLineHeight(const QFont& font);

qreal PageTextWidth(const QFont& font, const QString& text);

// `text` broken between words into lines no wider than `width`; a word wider
// than that keeps a line of its own.
QStringList WrapPageText(const QFont& font, const QString& text, qreal width);

} // namespace zorvik
