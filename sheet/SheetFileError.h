#pragma once

#include "Errors.h"

#include <QString>

namespace zorvik {

// A template picture that cannot be opened or read as a bitmap.
class SheetFileError : public ZorvikError {
public:
    using ZorvikError::ZorvikError;

    // "Cannot open file "<path>". <reason>"
    static SheetFileError cannotOpen(const QString& path, const QString& reason);
    // The file ends before the bitmap it declares.
    static SheetFileError streamRead();
    // The file is no bitmap, or one that cannot be decoded.
    static SheetFileError notValid();
};

} // namespace zorvik
