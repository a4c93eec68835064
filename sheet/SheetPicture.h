#pragma once

#include "SheetScene.h"

#include <QImage>

#include <memory>
#include <utility>

namespace zorvik {

// The picture that holds the result sheet (Image1 of the preview window). The
// composition empties it first and hands it the finished bitmap; whoever shows
// the picture updates at once.
class SheetPicture {
public:
    virtual ~SheetPicture() = default;
    virtual void clearPicture() = 0;
    virtual void setPicture(const QImage& sheet) = 0;
    // The current picture; a null image while the sheet is empty.
    virtual const QImage& picture() const = 0;

    // What the composition made the picture from, kept beside it so that printing
    // can paint the same sheet at the printer's resolution; nullptr when there is
    // none. Printing believes it only where it gives the picture pixel for pixel.
    const SheetScene* scene() const { return m_scene.get(); }
    void setScene(std::shared_ptr<const SheetScene> scene) { m_scene = std::move(scene); }

private:
    std::shared_ptr<const SheetScene> m_scene;
};

// A picture held in memory, for programs that compose a sheet without showing it.
class ImageSheet : public SheetPicture {
public:
    void clearPicture() override { m_picture = QImage(); }
    void setPicture(const QImage& sheet) override { m_picture = sheet; }
    const QImage& picture() const override { return m_picture; }

private:
    QImage m_picture;
};

} // namespace zorvik
