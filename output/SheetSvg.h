#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>

class QPainter;

namespace zorvik {

struct SheetScene;

// Whether this build writes SVG: it does with Qt's SVG module, which the
// Windows build (Qt built from Debian's sources, where that module's source is
// not to be had) goes without.
bool SvgExportAvailable();

// The sheet as SVG: `shipped` when the picture is the scene pixel for pixel,
// so that the scene's lines and texts are written; otherwise the picture with
// the texts on top. Raises SheetExportFormatError where SVG is not available.
QByteArray SheetSvgBytes(const QImage& picture, const SheetScene& scene, bool shipped);

// What `paint` paints, in template pixels on a sheet of `size`, as SVG written
// the way the export writes it (size, view box and resolution). Raises
// SheetExportFormatError where SVG is not available.
QByteArray PaintedSvg(QSize size, const std::function<void(QPainter&)>& paint);

} // namespace zorvik
