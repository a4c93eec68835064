/*
 * Words the errors raised for template pictures.
 */
#include "SheetFileError.h"

namespace zorvik {

SheetFileError SheetFileError::cannotOpen(const QString& path, const QString& reason)
{
    // Both values go into one arg call, so a "%2" inside the path stays as it is.
    return SheetFileError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason).toStdString());
}

SheetFileError SheetFileError::streamRead()
{
    return SheetFileError("Stream read error");
}

SheetFileError SheetFileError::notValid()
{
    return SheetFileError("Bitmap image is not valid");
}

} // namespace zorvik
