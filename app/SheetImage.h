#pragma once

#include "SheetPicture.h"

#include <QImage>
#include <QWidget>

namespace zorvik {

// Image1 of the preview window: the result sheet at one screen pixel per sheet
// pixel. It takes the size of a picture with positive sides and keeps its size
// while it is empty.
class SheetImage : public QWidget, public SheetPicture {
    Q_OBJECT

public:
    explicit SheetImage(QWidget* parent = nullptr);

    void clearPicture() override;
    void setPicture(const QImage& sheet) override;
    const QImage& picture() const override { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace zorvik
