#pragma once

class QImage;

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

} // namespace zorvik
