/*
 * Checks the writing and reading of BMP files down to single bytes. Small helpers lay out headers,
 * palettes and pixel rows by hand; EncodeBitmap24 supplies the plain 24-bit file, which is then
 * patched at known offsets to make variants. Good files go through DecodeBitmap and are compared
 * pixel by pixel, while broken ones must raise SheetFileError with one of two messages. The last
 * tests use LoadBitmapFile on real paths in a temporary folder. The byte offsets in the helpers
 * and in the tables must agree, since a patch at a wrong place would test a different fault.
 */
#include "BitmapFile.h"
#include "SheetFileError.h"
#include "SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <functional>

using namespace zorvik;

namespace {

// Writes over two existing bytes, low byte first as BMP files store numbers: 0x1234 becomes 34 12.
// The array must already reach at + 1.
void putU16(QByteArray& b, int at, std::uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// The low half goes first, so 54 is stored as 36 00 00 00. Negative sizes are passed in cast to
// unsigned, which keeps their two's complement bits.
void putU32(QByteArray& b, int at, std::uint32_t v)
{
    putU16(b, at, v & 0xFFFF);
    putU16(b, at + 2, v >> 16);
}

std::uint32_t u32(const QByteArray& b, int at)
{
    // The step through uint8_t matters where char is signed: the byte C4 would otherwise widen to
    // FFFFFFC4 and spoil the upper bytes. With it, C4 0E 00 00 reads back as 3780.
    auto byte = [&](int i) { return std::uint32_t(std::uint8_t(b[at + i])); };
    return byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
}

// Five by three pixels, each of its own colour; five pixels make a padded row.
QImage sample()
{
    // A row takes 5 * 3 = 15 bytes and is padded to 16, so the pixel data is 48 bytes and the
    // whole file 102.
    QImage image(5, 3, QImage::Format_RGB32);
    // Red runs to 160, green to 140, and blue stays between 120 and 200, so no channel leaves 0 to
    // 255. Swapped channels, rows or columns would change the picture.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x, 70 * y, 200 - 10 * x - 20 * y));
    return image;
}

QByteArray sampleFile()
{
    return EncodeBitmap24(sample());
}

// File header and a 40-byte info header for the given pixel layout.
QByteArray infoHeaders(int width, int height, int bits, std::uint32_t compression, std::uint32_t colours)
{
    // 14 bytes of file header and 40 of info header, zeroed so that fields not set here read as 0.
    // One of them is the file size at offset 2, which paletteFile fills in and runLengthFile
    // leaves at 0.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // The pixels start after the palette of four bytes an entry: with two colours at 54 + 8 = 62.
    putU32(b, 10, 54 + colours * 4);
    putU32(b, 14, 40);
    putU32(b, 18, std::uint32_t(width));
    putU32(b, 22, std::uint32_t(height));
    putU16(b, 26, 1);
    putU16(b, 28, std::uint32_t(bits));
    putU32(b, 30, compression);
    putU32(b, 46, colours);
    return b;
}

// Palette entries are stored blue, green, red and one unused zero byte, the reverse of the
// argument order of qRgb.
void appendColour(QByteArray& b, QRgb c)
{
    b.append(char(qBlue(c)));
    b.append(char(qGreen(c)));
    b.append(char(qRed(c)));
    b.append('\0');
}

// Two by two, eight bits a pixel, two palette entries.
QByteArray paletteFile()
{
    QByteArray b = infoHeaders(2, 2, 8, 0, 2);
    appendColour(b, qRgb(10, 20, 30));
    appendColour(b, qRgb(200, 100, 50));
    // Two rows of two indices, each padded to four bytes, bottom row first: 1 0 below and 0 1 on
    // top. The length is given because the text contains zero bytes and would otherwise end at the
    // first of them.
    b.append(QByteArray("\x01\x00\x00\x00\x00\x01\x00\x00", 8));
    putU32(b, 2, std::uint32_t(b.size()));
    return b;
}

// Four by two, run-length encoded: the bottom row in the second colour, the top
// row in the first.
QByteArray runLengthFile()
{
    QByteArray b = infoHeaders(4, 2, 8, 1, 2);
    appendColour(b, qRgb(10, 20, 30));
    appendColour(b, qRgb(200, 100, 50));
    // Pairs of count and index: 04 01 is four pixels of the second colour, 00 00 ends the row, 04
    // 00 is four of the first colour, 00 01 ends the bitmap.
    b.append(QByteArray("\x04\x01\x00\x00\x04\x00\x00\x01", 8));
    // The size of the packed pixel data, which cannot be worked out from width and height when it
    // is run-length encoded.
    putU32(b, 34, 8);
    return b;
}

using Mutation = std::function<QByteArray()>;

} // namespace

class BitmapFileTest : public QObject {
    Q_OBJECT

private slots:
    void encodedFileIsA24BitBottomUpBitmap()
    {
        QImage image = sample();
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QByteArray b = EncodeBitmap24(image);
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(u32(b, 2), std::uint32_t(b.size()));
        QCOMPARE(u32(b, 10), 54u);
        QCOMPARE(u32(b, 14), 40u);
        QCOMPARE(u32(b, 18), 5u);
        QCOMPARE(u32(b, 22), 3u);
        // The bit count is a 16-bit field, and a four-byte read at 28 also takes in the low half
        // of the compression field at 30, hence the mask.
        QCOMPARE(u32(b, 28) & 0xFFFF, 24u);
        QCOMPARE(u32(b, 30), 0u);
        QCOMPARE(u32(b, 38), 3780u);
        QCOMPARE(b.size(), 54 + 16 * 3);
        // The first stored row is the bottom one, blue first.
        const QRgb bottomLeft = sample().pixel(0, 2);
        // For pixel (0, 2) blue is 200 - 40 = 160 and red is 0, so byte 54 must be 160 and byte
        // 56, two further on, must be 0.
        QCOMPARE(std::uint8_t(b[54]), std::uint8_t(qBlue(bottomLeft)));
        QCOMPARE(std::uint8_t(b[56]), std::uint8_t(qRed(bottomLeft)));
    }

    void readableBitmapsDecodeToTheirPixels_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage>("expected");

        QTest::addRow("24 bits, bottom up") << sampleFile() << sample();

        QByteArray topDown = sampleFile();
        // A negative height marks rows stored from the top down. The rows are reversed to match,
        // so the decoded picture must be the same as before.
        putU32(topDown, 22, std::uint32_t(-3));
        const QByteArray rows = topDown.mid(54);
        topDown = topDown.left(54) + rows.mid(32, 16) + rows.mid(16, 16) + rows.mid(0, 16);
        QTest::addRow("24 bits, top down") << topDown << sample();

        QImage palette(2, 2, QImage::Format_RGB32);
        palette.setPixel(0, 0, qRgb(10, 20, 30));
        palette.setPixel(1, 0, qRgb(200, 100, 50));
        palette.setPixel(0, 1, qRgb(200, 100, 50));
        palette.setPixel(1, 1, qRgb(10, 20, 30));
        QTest::addRow("8 bits with a palette") << paletteFile() << palette;

        QImage runs(4, 2, QImage::Format_RGB32);
        runs.fill(qRgb(10, 20, 30));
        // Row 1 is the bottom row of the picture and the first one in the encoded stream.
        for (int x = 0; x < 4; ++x)
            runs.setPixel(x, 1, qRgb(200, 100, 50));
        QTest::addRow("8 bits run-length encoded") << runLengthFile() << runs;

        // The OS/2 header: 16-bit sizes, no compression field.
        QByteArray core(26, '\0');
        core[0] = 'B';
        core[1] = 'M';
        // The pixels follow straight after 14 + 12 bytes of headers. Width and height are two
        // bytes each here, which moves planes and bit count to 22 and 24.
        putU32(core, 10, 26);
        putU32(core, 14, 12);
        putU16(core, 18, 5);
        putU16(core, 20, 3);
        putU16(core, 22, 1);
        putU16(core, 24, 24);
        core += sampleFile().mid(54);
        QTest::addRow("OS/2 header") << core << sample();
    }

    void readableBitmapsDecodeToTheirPixels()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage, expected);
        const QImage image = DecodeBitmap(bytes);
        // Whatever the depth of the file, the decoder must return this one format.
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), expected.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(QColor(image.pixel(x, y)), QColor(expected.pixel(x, y)));
    }

    void brokenBitmapsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Two messages divide the cases: the first for data that ends too early, the second for a
        // header whose values cannot be accepted.
        const QString stream = QStringLiteral("Stream read error");
        const QString invalid = QStringLiteral("Bitmap image is not valid");
        const QByteArray good = sampleFile();
        // Patches a copy of the good file. Planes at 26 and bits at 28 are neighbouring two-byte
        // fields, so they are patched with wide set to false; a four-byte write at 26 would also
        // clear the bit count.
        auto patched = [&](int at, std::uint32_t value, bool wide = true) {
            QByteArray b = good;
            wide ? putU32(b, at, value) : putU16(b, at, value);
            return b;
        };

        QTest::addRow("empty file") << QByteArray() << stream;
        QTest::addRow("shorter than the file header") << good.left(13) << stream;
        // These 22 bytes fill the 14-byte file header, so the signature is what fails. The five
        // bytes of "hello" do not fill it and count as a read error.
        QTest::addRow("twenty letters") << QByteArray("ABCDEFGHIJKLMNOPQRST\r\n") << invalid;
        QTest::addRow("short and not a bitmap") << QByteArray("hello") << stream;
        QTest::addRow("file header only") << good.left(14) << stream;
        QTest::addRow("info header cut short") << good.left(40) << stream;
        QTest::addRow("pixels one byte short") << good.left(good.size() - 1) << stream;
        QTest::addRow("half the pixels") << good.left(54 + 24) << stream;
        QTest::addRow("pixel offset past the end") << patched(10, 5000) << stream;
        // replace() changes the array it is called on, so it works on a copy and leaves the good
        // file intact for the rows below.
        QTest::addRow("signature BN") << QByteArray(good).replace(1, 1, "N") << invalid;
        QTest::addRow("info header size 20") << patched(14, 20) << invalid;
        QTest::addRow("zero width") << patched(18, 0) << invalid;
        QTest::addRow("negative width") << patched(18, std::uint32_t(-5)) << invalid;
        QTest::addRow("zero height") << patched(22, 0) << invalid;
        QTest::addRow("two planes") << patched(26, 2, false) << invalid;
        QTest::addRow("7 bits a pixel") << patched(28, 7, false) << invalid;
        QTest::addRow("unknown compression") << patched(30, 9) << invalid;
        QTest::addRow("run-length 24 bits") << patched(30, 1) << invalid;
        QTest::addRow("embedded JPEG") << patched(30, 4) << invalid;

        // A few bytes that claim gigabytes: refused before any pixel memory.
        QByteArray huge = patched(18, 100000);
        putU32(huge, 22, 100000);
        QTest::addRow("100000 x 100000 pixels") << huge << invalid;
        QByteArray tall = patched(18, 1);
        putU32(tall, 22, 0x7FFFFFFF);
        QTest::addRow("2^31 - 1 rows") << tall << invalid;
        // This height has no positive counterpart in 32 bits, so a reader that simply negates a
        // top-down height would overflow.
        QByteArray lowest = patched(22, 0x80000000u);
        QTest::addRow("height -2^31") << lowest << invalid;

        // Eight bits can address 256 colours, so 1000 entries are refused for their number and not
        // for missing data.
        QByteArray colours = paletteFile();
        putU32(colours, 46, 1000);
        QTest::addRow("1000 palette entries at 8 bits") << colours << invalid;
        // 58 bytes are the headers and the first of the two palette entries.
        QTest::addRow("palette cut short") << paletteFile().left(58) << stream;

        QByteArray endless = runLengthFile();
        // Drops the closing 00 01. All eight pixels are still there, but without the end mark the
        // data counts as cut short.
        endless.chop(2);
        QTest::addRow("run-length without its end") << endless << stream;
        // Run-length data is accepted from the bottom up only, so a negative height is refused
        // with it.
        QByteArray upsideDown = runLengthFile();
        putU32(upsideDown, 22, std::uint32_t(-2));
        QTest::addRow("run-length top down") << upsideDown << invalid;
    }

    void brokenBitmapsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            DecodeBitmap(bytes);
            // Reached only when the decoder accepts the bytes. An exception of another type is not
            // caught below and fails the test as well.
            QFAIL("no error raised");
        } catch (const SheetFileError& error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    void missingFileNamesItsPathAndReason()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("pic2.bmp"));
        try {
            LoadBitmapFile(path);
            QFAIL("no error raised");
        } catch (const SheetFileError& error) {
            QCOMPARE(QString::fromStdString(error.what()), test::missingFileMessage(path));
        }
    }

    void folderInPlaceOfAFileCannotBeOpened()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("pic1.bmp"));
        // A folder of that name makes the path exist without being a readable file, so opening
        // fails for another reason than a missing file.
        QVERIFY(QDir().mkdir(path));
        try {
            LoadBitmapFile(path);
            QFAIL("no error raised");
        } catch (const SheetFileError& error) {
            const QString text = QString::fromStdString(error.what());
            const QString start = QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(path));
            // The reason after the fixed start comes from outside this test and may differ between
            // systems, so it just has to be there.
            QVERIFY2(text.startsWith(start) && text.size() > start.size(), qPrintable(text));
        }
    }

    void loadedFileKeepsItsResolution()
    {
        QTemporaryDir dir;
        QImage image = sample();
        image.setDotsPerMeterX(11811);
        image.setDotsPerMeterY(11811);
        QFile file(dir.filePath(QStringLiteral("pic5.bmp")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(EncodeBitmap24(image));
        // Closing flushes the written bytes before the file is read again through its path.
        file.close();
        const QImage loaded = LoadBitmapFile(file.fileName());
        QCOMPARE(loaded.dotsPerMeterX(), 11811);
        // QImage's comparison covers size, format and pixels but not resolution, so the plain
        // sample is equal even though it was never set to 11811.
        QCOMPARE(loaded, sample());
    }
};

QTEST_MAIN(BitmapFileTest)
#include "BitmapFileTest.moc"
