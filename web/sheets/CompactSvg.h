#pragma once

#include <QByteArray>

namespace zorvik {

// The SVG that QSvgGenerator writes, smaller and painting the same: every shape
// carries the style it is drawn in rather than the generator's group per call,
// with the attributes that cannot change it left out; shapes drawn one after
// another in the same style share a group. Each <text> keeps its characters, x,
// y and font attributes as written. The root element names its size in pixels
// and has no XML declaration, so that a page can put it inline. Raises
// ZorvikError on an element or attribute the rewriting does not know, rather
// than guess what it does to the drawing.
QByteArray CompactSvg(const QByteArray& generatorSvg);

} // namespace zorvik
