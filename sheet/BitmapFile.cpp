#include "BitmapFile.h"

#include "SheetFileError.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace zorvik {

namespace {

constexpr qint64 kFileHeaderSize = 14;

// Info header sizes that a reader can make sense of: OS/2 1.x, Windows 3.x,
// OS/2 2.x, Windows 4 and 5.
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kOs2Header = 64;
constexpr std::uint32_t kV4Header = 108;
constexpr std::uint32_t kV5Header = 124;

enum Compression : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

std::uint32_t u16At(const QByteArray& b, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t u32At(const QByteArray& b, qint64 at)
{
    return u16At(b, at) | u16At(b, at + 2) << 16;
}

std::int32_t i32At(const QByteArray& b, qint64 at)
{
    return static_cast<std::int32_t>(u32At(b, at));
}

// The most pixel memory a template may take once decoded: the image reader's own
// limit, so that every file accepted here can also be decoded.
qint64 pixelByteLimit()
{
    const qint64 megabytes = QImageReader::allocationLimit();
    return (megabytes > 0 ? megabytes : 1024) * 1024 * 1024;
}

// Walks a run-length encoded pixel stream up to its end-of-bitmap mark. False
// when the file ends first.
bool rleStreamComplete(const QByteArray& b, qint64 at, bool fourBit)
{
    const qint64 end = b.size();
    while (at + 2 <= end) {
        const auto count = static_cast<unsigned char>(b[at]);
        const auto code = static_cast<unsigned char>(b[at + 1]);
        at += 2;
        if (count != 0)
            continue;
        if (code == 0)
            continue;
        if (code == 1)
            return true;
        if (code == 2) {
            at += 2;
            continue;
        }
        const qint64 bytes = fourBit ? (code + 1) / 2 : code;
        at += bytes + (bytes & 1);
    }
    return false;
}

// Where the pixels of a checked bitmap begin and how they are stored.
struct PixelData {
    qint64 start;
    bool runLength;
    bool fourBit;
};

// The file header, the largest info header and its colour masks.
constexpr qint64 kHeadBytes = 14 + 124 + 12;

// Checks what a bitmap reader would read before its pixels, in the order it
// reads it, and that the pixels of an uncompressed bitmap are all in the file.
// `b` holds the first bytes of a file of `size` bytes, at least kHeadBytes of
// them when the file is that long.
PixelData checkBitmap(const QByteArray& b, qint64 size)
{
    if (size < kFileHeaderSize)
        throw SheetFileError::streamRead();
    if (b[0] != 'B' || b[1] != 'M')
        throw SheetFileError::notValid();
    if (size < kFileHeaderSize + 4)
        throw SheetFileError::streamRead();

    const std::uint32_t headerSize = u32At(b, kFileHeaderSize);
    if (headerSize != kCoreHeader && headerSize != kInfoHeader && headerSize != kOs2Header && headerSize != kV4Header &&
        headerSize != kV5Header)
        throw SheetFileError::notValid();
    if (size < kFileHeaderSize + headerSize)
        throw SheetFileError::streamRead();

    const qint64 h = kFileHeaderSize;
    qint64 width, height;
    std::uint32_t planes, bitCount, compression = Rgb, colorsUsed = 0;
    if (headerSize == kCoreHeader) {
        width = u16At(b, h + 4);
        height = u16At(b, h + 6);
        planes = u16At(b, h + 8);
        bitCount = u16At(b, h + 10);
    } else {
        width = i32At(b, h + 4);
        height = i32At(b, h + 8);
        planes = u16At(b, h + 12);
        bitCount = u16At(b, h + 14);
        compression = u32At(b, h + 16);
        colorsUsed = u32At(b, h + 32);
    }

    if (width <= 0 || height == 0 || planes != 1)
        throw SheetFileError::notValid();
    const bool bitCountKnown =
        bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
    const bool compressionFits = compression == Rgb || (compression == Rle8 && bitCount == 8) ||
                                 (compression == Rle4 && bitCount == 4) ||
                                 (compression == BitFields && (bitCount == 16 || bitCount == 32));
    if (!bitCountKnown || !compressionFits || (headerSize == kOs2Header && compression != Rgb))
        throw SheetFileError::notValid();
    const bool runLength = compression == Rle8 || compression == Rle4;
    if (runLength && height < 0)
        throw SheetFileError::notValid();
    const qint64 rows = std::llabs(height);
    // Both factors fit in 31 bits, so the product cannot overflow.
    if (width * rows > pixelByteLimit() / 4)
        throw SheetFileError::notValid();

    qint64 headersEnd = kFileHeaderSize + headerSize;
    if (headerSize == kInfoHeader && compression == BitFields)
        headersEnd += 12;
    if (bitCount <= 8) {
        const std::uint32_t maxColors = 1u << bitCount;
        if (colorsUsed > maxColors)
            throw SheetFileError::notValid();
        const qint64 colors = colorsUsed != 0 ? colorsUsed : maxColors;
        headersEnd += colors * (headerSize == kCoreHeader ? 3 : 4);
    }
    if (size < headersEnd)
        throw SheetFileError::streamRead();

    // A reader skips forward to the pixel offset but never back into the headers.
    const qint64 offset = u32At(b, 10);
    if (offset > size)
        throw SheetFileError::streamRead();
    const qint64 pixelsStart = offset > headersEnd ? offset : headersEnd;

    if (!runLength) {
        const qint64 stride = (width * bitCount + 31) / 32 * 4;
        if (size - pixelsStart < stride * rows)
            throw SheetFileError::streamRead();
    }
    return {pixelsStart, runLength, compression == Rle4};
}

QImage decodeChecked(QIODevice& device)
{
    const qint64 size = device.size();
    const PixelData pixels = checkBitmap(device.peek(std::min(size, kHeadBytes)), size);
    if (pixels.runLength) {
        // How long a run-length stream is shows only by walking it; such files
        // are small, but one of absurd size is not read into memory.
        if (size > pixelByteLimit())
            throw SheetFileError::notValid();
        const QByteArray all = device.peek(size);
        if (all.size() != size || !rleStreamComplete(all, pixels.start, pixels.fourBit))
            throw SheetFileError::streamRead();
    }
    QImageReader reader(&device, "BMP");
    QImage image = reader.read();
    if (image.isNull()) {
        const auto* file = qobject_cast<const QFileDevice*>(&device);
        if (file != nullptr && file->error() != QFileDevice::NoError)
            throw SheetFileError::streamRead();
        throw SheetFileError::notValid();
    }
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

void putU16(QByteArray& b, std::uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void putU32(QByteArray& b, std::uint32_t v)
{
    putU16(b, v & 0xFFFF);
    putU16(b, v >> 16);
}

} // namespace

QImage DecodeBitmap(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeChecked(buffer);
}

QImage LoadBitmapFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetFileError::cannotOpen(QDir::toNativeSeparators(path), file.errorString());
    return decodeChecked(file);
}

QByteArray EncodeBitmap24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    const int height = image.height();
    const int stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = std::uint32_t(stride) * std::uint32_t(height);
    const std::uint32_t offset = kFileHeaderSize + kInfoHeader;
    const int dotsX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
    const int dotsY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;

    QByteArray b;
    b.reserve(int(offset + pixelBytes));
    b.append("BM");
    putU32(b, offset + pixelBytes);
    putU32(b, 0);
    putU32(b, offset);
    putU32(b, kInfoHeader);
    putU32(b, std::uint32_t(width));
    putU32(b, std::uint32_t(height));
    putU16(b, 1);
    putU16(b, 24);
    putU32(b, Rgb);
    putU32(b, pixelBytes);
    putU32(b, std::uint32_t(dotsX));
    putU32(b, std::uint32_t(dotsY));
    putU32(b, 0);
    putU32(b, 0);

    // The rows bottom up, each pixel as blue, green, red, each row padded with
    // zeros to a multiple of four bytes.
    b.resize(qsizetype(offset) + qsizetype(pixelBytes), '\0');
    auto* out = reinterpret_cast<unsigned char*>(b.data()) + offset;
    for (int y = height - 1; y >= 0; --y, out += stride) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        unsigned char* p = out;
        for (int x = 0; x < width; ++x) {
            *p++ = static_cast<unsigned char>(qBlue(line[x]));
            *p++ = static_cast<unsigned char>(qGreen(line[x]));
            *p++ = static_cast<unsigned char>(qRed(line[x]));
        }
    }
    return b;
}

} // namespace zorvik
