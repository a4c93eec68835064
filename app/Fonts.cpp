#include "Fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace zorvik {

namespace {

// Whether the designed face is installed, asked once per face: a face that is
// missing would otherwise be looked for, and substitutes for it searched, for
// every control and at every size.
bool installed(const char* family)
{
    static QHash<QString, bool> known;
    const QString name = QString::fromLatin1(family);
    const auto found = known.constFind(name);
    if (found != known.constEnd())
        return *found;
    const bool present = QFontDatabase::hasFamily(name);
    known.insert(name, present);
    return present;
}

} // namespace

QFont makeFont(const FontChoice& choice)
{
    QFont font;
    const QString substitute = QString::fromLatin1(choice.substitute);
    if (installed(choice.designed))
        font.setFamilies(QStringList{QString::fromLatin1(choice.designed), substitute});
    else
        font.setFamilies(QStringList{substitute});
    font.setPixelSize(choice.pixelSize);
    return font;
}

} // namespace zorvik
