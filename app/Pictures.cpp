/*
 * Looks pictures up by key: at a ratio of 1 from the table compiled into the program, at any other
 * from a cache that the artwork code fills on first request. The public functions differ only in
 * the key and the drawing call they pass to one shared helper.
 */
#include "Pictures.h"

#include "Artwork.h"
#include "PrebuiltPictures.h"

#include <QHash>
#include <QPixmap>

#include <utility>

namespace zorvik::pictures {

namespace {

// Each caller's lambda has its own type, so each gets its own instantiation and its own `drawn`
// cache.
template <typename Draw>
QImage atDensity(const QString& key, qreal devicePixelRatio, Draw draw)
{
    // At 1 `draw` is never called, so a key missing from the table gives a null image.
    if (devicePixelRatio == 1)
        return prebuilt(key);
    static QHash<std::pair<QString, qreal>, QImage> drawn;
    const std::pair<QString, qreal> wanted(key, devicePixelRatio);
    auto found = drawn.constFind(wanted);
    if (found == drawn.constEnd())
        found = drawn.insert(wanted, draw());
    return *found;
}

} // namespace

QImage prebuilt(const QString& key)
{
    const QByteArray wanted = key.toUtf8();
    for (std::size_t i = 0; i < kPrebuiltPictureCount; ++i) {
        const PrebuiltPicture& p = kPrebuiltPictures[i];
        // The const buffer is wrapped, not copied; modifying the image detaches it first.
        if (wanted == p.key)
            return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, qsizetype(p.width) * 4,
                          QImage::Format_RGB32);
    }
    return {};
}

QImage picture(Picture which, qreal devicePixelRatio)
{
    return atDensity(artwork::pictureKey(which), devicePixelRatio,
                     [&] { return artwork::picture(which, devicePixelRatio); });
}

QImage buttonGlyph(const QString& word, qreal devicePixelRatio)
{
    return atDensity(artwork::buttonGlyphKey(word), devicePixelRatio,
                     [&] { return artwork::buttonGlyph(word, devicePixelRatio); });
}

QImage smallButtonGlyph(const QString& word, qreal devicePixelRatio)
{
    return atDensity(artwork::smallButtonGlyphKey(word), devicePixelRatio,
                     [&] { return artwork::smallButtonGlyph(word, devicePixelRatio); });
}

QIcon windowIcon()
{
    return QIcon(QPixmap::fromImage(prebuilt(artwork::iconKey())));
}

} // namespace zorvik::pictures
