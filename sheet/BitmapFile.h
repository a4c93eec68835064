#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zorvik {

// Reads a whole device-independent bitmap file. Raises SheetFileError: "Cannot
// open file ..." when the file cannot be opened, "Stream read error" when it
// ends before the headers or the pixels it declares, "Bitmap image is not valid"
// when it does not begin with "BM" or its headers make no sense (including sizes
// far beyond anything a sheet needs). Headers and sizes are checked before any
// pixel memory is taken. The image comes back in a format a painter can draw on;
// its dots per metre are those of the file.
QImage LoadBitmapFile(const QString& path);

// The same checks and decoding for the bytes of a file already read.
QImage DecodeBitmap(const QByteArray& bytes);

// The image as a 24-bit bottom-up device-independent bitmap file with a 40-byte
// info header and the image's dots per metre.
QByteArray EncodeBitmap24(const QImage& image);

} // namespace zorvik
