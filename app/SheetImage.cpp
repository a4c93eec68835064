#include "SheetImage.h"

#include <QPainter>

namespace zorvik {

namespace {

constexpr QSize kEmptySheetSize(289, 169);

} // namespace

SheetImage::SheetImage(QWidget* parent) : QWidget(parent)
{
    resize(kEmptySheetSize);
}

void SheetImage::clearPicture()
{
    m_picture = QImage();
    update();
}

void SheetImage::setPicture(const QImage& sheet)
{
    m_picture = sheet;
    if (sheet.width() > 0 && sheet.height() > 0)
        resize(sheet.size());
    update();
}

void SheetImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

} // namespace zorvik
