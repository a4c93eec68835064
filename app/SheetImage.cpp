/*
 * Shows a sheet picture, choosing at each paint between its stored pixels and its scene. At zoom 1
 * it draws the picture or a kept rendering at device pixels; at other zooms it paints through a
 * scaled painter. Replacing or clearing the picture drops that rendering and the answer whether
 * picture and scene match, and a later paint that needs them finds them again.
 */
#include "SheetImage.h"

#include "SheetScene.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace zorvik {

namespace {

constexpr QSize kEmptySheetSize(289, 169);
constexpr int kNoticeMargin = 8;

} // namespace

SheetImage::SheetImage(QWidget* parent) : QWidget(parent)
{
    resize(kEmptySheetSize);
}

void SheetImage::clearPicture()
{
    m_picture = QImage();
    m_sharp = QImage();
    m_pictureIsScene.reset();
    update();
    emit pictureChanged();
}

void SheetImage::setPicture(const QImage& sheet)
{
    m_picture = sheet;
    m_sharp = QImage();
    m_pictureIsScene.reset();
    fitToPicture();
    update();
    emit pictureChanged();
}

void SheetImage::setZoom(qreal zoom)
{
    // Clamped before the comparison, so a request past the limit changes nothing once the limit is
    // reached: at zoom 4, asking for 5 becomes 4 and returns.
    zoom = std::clamp(zoom, kZoomMinimum, kZoomMaximum);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    fitToPicture();
    update();
}

void SheetImage::fitToPicture()
{
    // A picture of 300 by 200 at zoom 1.5 makes the widget 450 by 300.
    if (m_picture.width() > 0 && m_picture.height() > 0)
        resize((QSizeF(m_picture.size()) * m_zoom).toSize());
}

void SheetImage::setNotice(const QString& notice)
{
    m_notice = notice;
    update();
}

void SheetImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        if (!m_notice.isEmpty())
            painter.drawText(rect().adjusted(kNoticeMargin, kNoticeMargin, -kNoticeMargin, -kNoticeMargin),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notice);
        return;
    }
    if (m_zoom != 1) {
        // Zoomed, the drawing is painted afresh where it is exposed; a picture
        // that is not the scene is scaled.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Set before the scaling, because the event's region is in widget coordinates.
        painter.setClipRegion(event->region());
        painter.scale(m_zoom, m_zoom);
        if (scene() != nullptr && pictureIsScene()) {
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(m_picture.size())), Qt::white);
            PaintSheetScene(painter, *scene());
        } else {
            painter.drawImage(QPoint(0, 0), m_picture);
        }
        return;
    }
    const QImage* sharp = sharpPicture();
    if (sharp == nullptr) {
        painter.drawImage(QPoint(0, 0), m_picture);
        return;
    }
    // One image pixel on one device pixel: drawn in the device's own units, so
    // that the painter blits it instead of resampling it.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QPoint(0, 0), *sharp);
}

bool SheetImage::pictureIsScene()
{
    // The empty optional means not compared yet, so a false answer is kept too and the comparison
    // is not repeated.
    if (!m_pictureIsScene)
        m_pictureIsScene = scene() != nullptr && IsPictureOfScene(m_picture, *scene());
    return *m_pictureIsScene;
}

const QImage* SheetImage::sharpPicture()
{
    const qreal ratio = devicePixelRatioF();
    // The comparison with the scene comes last, so a screen at ratio 1 does not pay for it here.
    if (ratio <= 1 || scene() == nullptr || !pictureIsScene())
        return nullptr;
    // Made again when the ratio changes, as when the window moves to another screen. At ratio 2 a
    // 300 by 200 sheet gives a 600 by 400 image.
    if (m_sharp.isNull() || m_sharpRatio != ratio) {
        m_sharp = QImage((QSizeF(m_picture.size()) * ratio).toSize(), QImage::Format_RGB32);
        m_sharpRatio = ratio;
        QPainter painter(&m_sharp);
        painter.scale(ratio, ratio);
        PaintSheetScene(painter, *scene());
    }
    return &m_sharp;
}

} // namespace zorvik
