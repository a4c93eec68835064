#include "Pictures.h"

#include "Artwork.h"
#include "PrebuiltPictures.h"

#include <QPixmap>

namespace zorvik::pictures {

QImage prebuilt(const QString& key)
{
    const QByteArray wanted = key.toUtf8();
    for (std::size_t i = 0; i < kPrebuiltPictureCount; ++i) {
        const PrebuiltPicture& p = kPrebuiltPictures[i];
        if (wanted == p.key)
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, qsizetype(p.width) * 4,
                          QImage::Format_RGB32);
    }
    return {};
}

QImage picture(Picture which)
{
    return prebuilt(artwork::pictureKey(which));
}

QImage buttonGlyph(const QString& word)
{
    return prebuilt(artwork::buttonGlyphKey(word));
}

QIcon windowIcon()
{
    return QIcon(QPixmap::fromImage(prebuilt(artwork::iconKey())));
}

} // namespace zorvik::pictures
