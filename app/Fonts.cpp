/*
 * Turns a FontChoice into a QFont whose families Qt tries in order, designed face first.
 */
#include "Fonts.h"

#include <QStringList>

namespace zorvik {

QFont makeFont(const FontChoice& choice)
{
    QFont font;
    font.setFamilies(QStringList{QString::fromLatin1(choice.designed), QString::fromLatin1(choice.substitute)});
    font.setPixelSize(choice.pixelSize);
    return font;
}

} // namespace zorvik
