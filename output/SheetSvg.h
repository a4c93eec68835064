#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>

class QPainter;

namespace zorvik {

struct SheetScene;

// The sheet as SVG: `shipped` when the picture is the scene pixel for pixel,
// so that the scene's lines and texts are written; otherwise the picture with
// the texts on top. An A4 page in millimetres whose view box is the sheet's
// template pixels; every text a <text> in the sheet's faces.
QByteArray SheetSvgBytes(const QImage& picture, const SheetScene& scene, bool shipped);

// What `paint` paints, in template pixels on a sheet of `size`, as SVG written
// the way the export writes it: the same page, view box and elements, the same
// bytes for the same painting.
QByteArray PaintedSvg(QSize size, const std::function<void(QPainter&)>& paint);

// The same drawing as an <svg> element for a web page to put inline: no XML
// declaration, and sized in template pixels rather than on a page.
QByteArray PaintedInlineSvg(QSize size, const std::function<void(QPainter&)>& paint);

} // namespace zorvik
