#include "SheetBitmapExport.h"

#include "BitmapFile.h"
#include "CorePath.h"
#include "ProjectFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace zorvik {

SheetExportError SheetExportError::cannotCreate(const QString& path, const QString& reason)
{
    return SheetExportError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason).toStdString());
}

SheetExportError SheetExportError::streamWrite()
{
    return SheetExportError("Stream write error");
}

QString SheetBitmapPath(const QString& projectPath)
{
    return QtPath(SheetBitmapName(CorePath(projectPath)));
}

void SaveSheetBitmap(const QString& path, const QImage& sheet)
{
    const QByteArray bytes = EncodeBitmap24(sheet);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw SheetExportError::cannotCreate(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                             file.errorString());
    // An unfinished QSaveFile removes its new file and leaves the named one alone.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw SheetExportError::streamWrite();
}

void SaveProjectWithSheet(const QString& projectPath, const ProjectData& data, const QImage& sheet)
{
    SaveProjectFile(CorePath(projectPath), data);
    if (!sheet.isNull())
        SaveSheetBitmap(SheetBitmapPath(projectPath), sheet);
}

} // namespace zorvik
