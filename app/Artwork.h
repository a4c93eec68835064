#pragma once

#include "WindowLayout.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <vector>

namespace zorvik {

// The program's pictures, drawn with QPainter: 24-bit images on a pure white
// ground, so that they merge with the white window. The sizes are in logical
// pixels; a picture drawn at `scale` has that many device pixels to each of
// them and says so in its device pixel ratio.
namespace artwork {

// The maker's logo: the circular emblem and the name ZORVIK (355 x 122).
QImage logo(qreal scale = 1);
// The program's title in three lines (452 x 94).
QImage title(qreal scale = 1);
// The maker's web address (247 x 38).
QImage webAddress(qreal scale = 1);
// The introductory paragraph of the start page in four lines (805 x 47).
QImage introduction(qreal scale = 1);
// "КАК СДЕЛАТЬ РАСЧЕТ?" with the three numbered steps (694 x 216).
QImage stepDiagram(qreal scale = 1);
// The large numbered disc of a wizard page, digit 1 to 3 (200 x 199).
QImage stepDisc(int digit, qreal scale = 1);
// The face of a picture button: a red disc with one white bold word (110 x 110).
QImage buttonGlyph(const QString& word, qreal scale = 1);
// The face of a smaller picture button, for what leads beside the three steps:
// a blue disc with one white bold word (72 x 72).
QImage smallButtonGlyph(const QString& word, qreal scale = 1);
// The emblem alone, as the window's icon: 32 x 32 in sixteen colours.
QImage iconImage();
QIcon windowIcon();
// The emblem alone on a transparent ground, `size` x `size` pixels, for the
// desktop's icon theme; the supports and the inner ring appear from 48 pixels up.
QImage emblemImage(int size);

// A picture control's picture; a null image for Picture::None.
QImage picture(Picture which, qreal scale = 1);

// What a picture shows, in words, for a screen reader: a short name and, where
// the picture says more, a description.
struct PictureWords {
    QString name;
    QString description;
};
PictureWords pictureWords(Picture which);

// Every picture the main window shows, under the key it is found by: the
// pictures and the button faces of kMainWindowControls, and the window icon.
struct KeyedPicture {
    QString key;
    QImage image;
};
std::vector<KeyedPicture> windowPictures();
QString pictureKey(Picture which);
QString buttonGlyphKey(const QString& word);
QString smallButtonGlyphKey(const QString& word);
QString iconKey();

} // namespace artwork

} // namespace zorvik
