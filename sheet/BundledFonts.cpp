/*
 * Adds the files of one resource folder to Qt's font database on the first call; a static flag
 * turns later calls into no-ops.
 */
#include "BundledFonts.h"

#include <QDir>
#include <QFontDatabase>

namespace zorvik {

void RegisterBundledFonts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    const QDir folder(QStringLiteral(":/zorvik/fonts"));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(folder.filePath(name));
}

} // namespace zorvik
