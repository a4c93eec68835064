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

QByteArray PaintedSvg(QSize size, const std::function<void(QPainter&)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        throw ZorvikError("Stream write error");
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kScreenDpi);
    QPainter painter;
    if (!painter.begin(&generator))
        throw ZorvikError("Stream write error");
    paint(painter);
    painter.end();
    return bytes;
}

QByteArray SheetSvgBytes(const QImage& picture, const SheetScene& scene, bool shipped)
{
    return PaintedSvg(picture.size(), [&](QPainter& painter) {
        if (shipped) {
            PaintSheetScene(painter, scene);
        } else {
            // The picture already carries the values; written again as text on
            // top of it, they can be found and copied.
            painter.drawImage(QPoint(0, 0), picture);
            PaintSheetTexts(painter, scene);
        }
    });
}

} // namespace zorvik
