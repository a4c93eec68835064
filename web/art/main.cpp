// Draws the web page's pictures with the desktop's own artwork, into
// OUTPUT-FOLDER: the installed page's icons (icon-192.png, icon-512.png, the
// emblem on a transparent ground) and the page's own pictures (logo.png,
// step1.png ... step3.png), drawn at twice the size the page shows them or more,
// so that they stay sharp on a high-density screen.

#include "Artwork.h"
#include "DrawingProgram.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <functional>
#include <vector>

namespace {

struct WebPicture {
    const char* file;
    std::function<QImage()> draw;
};

// The page shows the logo at half the window's size and the step discs at 72
// CSS pixels or less, so both are drawn at the window's size (the artwork draws
// at no scale below one). The manifest asks for the icons at 192 and 512 pixels.
const std::vector<WebPicture>& webPictures()
{
    using namespace zorvik::artwork;
    static const std::vector<WebPicture> pictures = {
        {"icon-192.png", [] { return emblemImage(192); }},
        {"icon-512.png", [] { return emblemImage(512); }},
        {"logo.png", [] { return logo(); }},
        {"step1.png", [] { return stepDisc(1); }},
        {"step2.png", [] { return stepDisc(2); }},
        {"step3.png", [] { return stepDisc(3); }},
    };
    return pictures;
}

int drawPictures(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
    if (!zorvik::MakeDrawingFolder(folder))
        return 1;
    for (const WebPicture& picture : webPictures()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.draw().save(&buffer, "png") ||
            !zorvik::WriteDrawnFile(folder.filePath(QString::fromLatin1(picture.file)), png))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT-FOLDER", drawPictures);
}
