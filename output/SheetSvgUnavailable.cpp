/*
 * Answers that SVG export is unavailable and raises the svgUnavailable format error where SVG
 * bytes would be returned.
 */
#include "SheetSvg.h"

#include "SheetExport.h"

namespace zorvik {

bool SvgExportAvailable()
{
    return false;
}

QByteArray SheetSvgBytes(const QImage&, const SheetScene&, bool)
{
    throw SheetExportFormatError::svgUnavailable();
}

QByteArray PaintedSvg(QSize, const std::function<void(QPainter&)>&)
{
    throw SheetExportFormatError::svgUnavailable();
}

} // namespace zorvik
