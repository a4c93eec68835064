// Draws every picture of the main window once, at build time, and writes them
// as a C++ source of 32-bit pixels: OUTPUT.cpp, defining the table declared in
// PrebuiltPictures.h.

#include "Artwork.h"
#include "DrawingProgram.h"

#include <QFile>

#include <cstdio>

namespace {

// Every byte as a three-digit octal escape, so that no escape runs into the
// character after it.
void appendLiteral(QByteArray& out, const uchar* bytes, qsizetype count)
{
    constexpr qsizetype kBytesPerLine = 32;
    for (qsizetype i = 0; i < count; i += kBytesPerLine) {
        out += "    \"";
        for (qsizetype j = i; j < std::min(count, i + kBytesPerLine); ++j) {
            const uchar b = bytes[j];
            const char escape[] = {'\\', char('0' + (b >> 6)), char('0' + ((b >> 3) & 7)), char('0' + (b & 7))};
            out.append(escape, 4);
        }
        out += "\"\n";
    }
}

int writePictures(const QStringList& arguments)
{
    QByteArray out = "// Written by the picture generator at build time; do not edit.\n"
                     "#include \"PrebuiltPictures.h\"\n\n"
                     "namespace zorvik::pictures {\n\nnamespace {\n\n";
    QByteArray table = "const PrebuiltPicture kPrebuiltPictures[] = {\n";
    const std::vector<zorvik::artwork::KeyedPicture> pictures = zorvik::artwork::windowPictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage image = pictures[i].image.convertToFormat(QImage::Format_RGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "no picture for %s\n", qPrintable(pictures[i].key));
            return 1;
        }
        const QByteArray name = "kPixels" + QByteArray::number(qulonglong(i));
        out += "alignas(4) const char " + name + "[] =\n";
        for (int y = 0; y < image.height(); ++y)
            appendLiteral(out, image.constScanLine(y), qsizetype(image.width()) * 4);
        out += "    ;\n\n";
        table += "    {\"" + pictures[i].key.toUtf8() + "\", " + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.height()) + ", " + name + "},\n";
    }
    table += "};\n";
    out += "} // namespace\n\n" + table +
           "const std::size_t kPrebuiltPictureCount = " + QByteArray::number(qulonglong(pictures.size())) +
           ";\n\n} // namespace zorvik::pictures\n";

    QFile file(arguments[0]);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(arguments[0]), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT.cpp", writePictures);
}
