#pragma once

#include <QByteArray>
#include <QImage>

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

} // namespace zorvik
