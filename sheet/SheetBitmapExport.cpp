/*
 * Saves a project together with the picture of its sheet. SaveProjectWithSheet writes the project
 * file first, then SaveSheetBitmap encodes the picture in memory and writes it under the name
 * derived from the project's. A FileIoError from the bitmap becomes a SheetExportError that tells
 * a failed opening from a failed write, while errors of the project file pass through unchanged.
 */
#include "SheetBitmapExport.h"

#include "BitmapFile.h"
#include "CorePath.h"
#include "FileIoError.h"
#include "ProjectFile.h"
#include "TextLineFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <optional>
#include <system_error>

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

namespace {

// Why a bitmap's file could not be made, in the words of the system.
QString creationFailure(const QString& path, const FileIoError& error)
{
    // Asked before the system code, so that a directory in the way gets this wording whatever code
    // the error carries.
    if (QFileInfo(path).isDir())
        return QStringLiteral("Filename refers to a directory");
    if (error.systemError() != 0)
        return QString::fromStdString(std::generic_category().message(error.systemError()));
    return QString::fromUtf8(error.what());
}

} // namespace

void SaveSheetBitmap(const QString& path, const QImage& sheet)
{
    const QByteArray bytes = EncodeBitmap24(sheet);
    // The same replace-on-success write as the project's: an unfinished write
    // removes its new file and leaves the named one alone.
    std::optional<TextLineFile> file;
    try {
        file.emplace(TextLineFile::openForWriting(CorePath(path)));
    } catch (const FileIoError& error) {
        throw SheetExportError::cannotCreate(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()),
                                             creationFailure(path, error));
    }
    try {
        file->WriteBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // Closed inside the try so that a FileIoError raised on closing is also reported as a
        // write error.
        file->close();
    } catch (const FileIoError&) {
        throw SheetExportError::streamWrite();
    }
}

void SaveProjectWithSheet(const QString& projectPath, const ProjectData& data, const QImage& sheet)
{
    SaveProjectFile(CorePath(projectPath), data);
    // The project file is already saved here, so a failing bitmap leaves the new project in place.
    if (!sheet.isNull())
        SaveSheetBitmap(SheetBitmapPath(projectPath), sheet);
}

} // namespace zorvik
