#pragma once

#include "SheetPicture.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace zorvik {

// Image1 of the preview window: the result sheet at one screen pixel per sheet
// pixel, or at the zoom the user chose. It takes the size of a picture with
// positive sides (times the zoom) and keeps its size while it is empty. On a
// screen with more device pixels than logical ones, or zoomed, a sheet composed
// from the shipped template is painted from its scene at device pixels, sharp;
// any other picture is shown as it is, scaled smoothly when zoomed.
class SheetImage : public QWidget, public SheetPicture {
    Q_OBJECT

public:
    explicit SheetImage(QWidget* parent = nullptr);

    // Sheet pixels to logical screen pixels, kZoomMinimum to kZoomMaximum; 1
    // until changed.
    void setZoom(qreal zoom);
    qreal zoom() const { return m_zoom; }
    static constexpr qreal kZoomMinimum = 0.25;
    static constexpr qreal kZoomMaximum = 4;

    // A text shown in place of an empty picture (none when empty).
    void setNotice(const QString& notice);
    const QString& notice() const { return m_notice; }

    void clearPicture() override;
    void setPicture(const QImage& sheet) override;
    const QImage& picture() const override { return m_picture; }

signals:
    // The picture was emptied or replaced.
    void pictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The scene at device pixels when the screen has more of them than logical
    // ones and the picture is the scene; nullptr otherwise.
    const QImage* sharpPicture();
    // Whether the picture is the scene painted at one pixel per sheet pixel
    // (found once per picture).
    bool pictureIsScene();

    void fitToPicture();

    QImage m_picture;
    QString m_notice;
    qreal m_zoom = 1;
    // The scene at device pixels, and whether the picture is the scene at all:
    // found at the first paint at a ratio above 1, not when the sheet is composed.
    QImage m_sharp;
    qreal m_sharpRatio = 0;
    std::optional<bool> m_pictureIsScene;
};

} // namespace zorvik
