#pragma once

#include <QImage>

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
