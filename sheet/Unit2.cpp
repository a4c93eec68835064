#include "Unit2.h"

#include "Fonts.h"

#include <QPainter>
#include <QScrollArea>

namespace zorvik {

namespace {

constexpr QSize kClientSize(721, 655);
constexpr QPoint kFirstPosition(454, 157);
constexpr int kScrollBoxTop = 40;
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

TForm2::TForm2(MessageSink& messages, QWidget* parent) : QWidget(parent), m_messages(messages)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    // Closing the main window ends the program even while the preview is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(makeFont(kWindowFont));
    resize(kClientSize);
    move(kFirstPosition);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    Image1 = new SheetImage;
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);
    ScrollBox1->setGeometry(0, kScrollBoxTop, width(), height() - kScrollBoxTop);
}

void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ScrollBox1->setGeometry(0, kScrollBoxTop, width(), height() - kScrollBoxTop);
}

} // namespace zorvik
