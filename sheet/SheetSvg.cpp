#include "SheetSvg.h"

#include "SheetScene.h"

#include "Errors.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace zorvik {

namespace {

constexpr int kScreenDpi = 96;

} // namespace

bool SvgExportAvailable()
{
    return true;
}

QByteArray SheetSvgBytes(const QImage& picture, const SheetScene& scene, bool shipped)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw ZorvikError("Stream write error");
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(picture.size());
    generator.setViewBox(QRect(QPoint(0, 0), picture.size()));
    generator.setResolution(kScreenDpi);
    QPainter painter;
    if (!painter.begin(&generator))
        throw ZorvikError("Stream write error");
    if (shipped) {
        PaintSheetScene(painter, scene);
    } else {
        // The picture already carries the values; written again as text on top
        // of it, they can be found and copied.
        painter.drawImage(QPoint(0, 0), picture);
        PaintSheetTexts(painter, scene);
    }
    painter.end();
    return bytes;
}

} // namespace zorvik
