#include "SheetImage.h"

#include "SheetScene.h"

#include <QPainter>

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
    if (sheet.width() > 0 && sheet.height() > 0)
        resize(sheet.size());
    update();
    emit pictureChanged();
}

void SheetImage::setNotice(const QString& notice)
{
    m_notice = notice;
    update();
}

void SheetImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_picture.isNull()) {
        if (!m_notice.isEmpty())
            painter.drawText(rect().adjusted(kNoticeMargin, kNoticeMargin, -kNoticeMargin, -kNoticeMargin),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_notice);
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

const QImage* SheetImage::sharpPicture()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio <= 1 || scene() == nullptr)
        return nullptr;
    if (!m_pictureIsScene)
        m_pictureIsScene = IsPictureOfScene(m_picture, *scene());
    if (!*m_pictureIsScene)
        return nullptr;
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
