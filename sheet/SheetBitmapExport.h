#pragma once

#include "Errors.h"
#include "ProjectData.h"

#include <QString>

class QImage;

namespace zorvik {

// A sheet bitmap that could not be written beside its project file.
class SheetExportError : public ZorvikError {
public:
    using ZorvikError::ZorvikError;

    // "Cannot create file "<path>". <reason>"
    static SheetExportError cannotCreate(const QString& path, const QString& reason);
    // "Stream write error": the bitmap's bytes did not all reach the disk.
    static SheetExportError streamWrite();
};

// SheetBitmapName for a file name as the file dialogs give it.
QString SheetBitmapPath(const QString& projectPath);

// Writes `sheet` to `path` as a 24-bit device-independent bitmap, the pixel
// format of the templates. The bytes go to a new file beside it that replaces
// the one named only once it is complete, so a failure leaves an earlier bitmap
// as it was. Raises SheetExportError.
void SaveSheetBitmap(const QString& path, const QImage& sheet);

// The save of a project: the project file, then, when the sheet holds a picture,
// the sheet bitmap under SheetBitmapPath. A failing project file raises its
// FileIoError and no bitmap is written; an empty sheet leaves any bitmap of that
// name untouched.
void SaveProjectWithSheet(const QString& projectPath, const ProjectData& data, const QImage& sheet);

} // namespace zorvik
