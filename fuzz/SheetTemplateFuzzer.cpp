// Takes any bytes as the riser template pic1.bmp in a scratch program folder and
// composes the sheet of a one-floor riser on it, as the window does on "Вперед >>".
// The composition either refuses the file with one of the system's errors or
// hands the picture a sheet of the template's size; nothing else may come out,
// and an absurd header must be refused before the pixel memory it asks for is
// taken (run under -malloc_limit_mb).

#include "BitmapFile.h"
#include "ComposeSheet.h"
#include "Errors.h"
#include "ProjectData.h"
#include "SheetPicture.h"
#include "WorkedExamples.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class Picture final : public zorvik::SheetPicture {
public:
    void clearPicture() override { m_image = QImage(); }
    void setPicture(const QImage& sheet) override { m_image = sheet; }
    const QImage& picture() const override { return m_image; }

private:
    QImage m_image;
};

std::unique_ptr<QGuiApplication> g_application;
std::unique_ptr<QTemporaryDir> g_folder;
QString g_programFolder;

[[noreturn]] void fault(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "\n==== sheet template fault: %s %s\n", what, qPrintable(detail));
    std::abort();
}

void writeTemplate(const QByteArray& bytes)
{
    QFile file(g_programFolder + QStringLiteral("pic1.bmp"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fault("cannot write the scratch template", file.fileName());
}

// Returns the size of the composed sheet, or a null size when the template was refused.
QSize compose()
{
    zorvik::ProjectData data = zorvik::test::riserExample(1);
    Picture picture;
    try {
        zorvik::ComposeSheetWithSeparator(data, picture, '.', g_programFolder);
    } catch (const zorvik::ZorvikError&) {
        if (!picture.picture().isNull())
            fault("a refused template left a picture behind");
        return {};
    }
    if (picture.picture().isNull())
        fault("the composition succeeded without a picture");
    return picture.picture().size();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text on the sheet needs the application object and its fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_application = std::make_unique<QGuiApplication>(*argc, *argv);
    g_folder = std::make_unique<QTemporaryDir>();
    if (!g_folder->isValid())
        fault("cannot create a scratch folder");
    g_programFolder = g_folder->path() + QLatin1Char('/');
    // Fonts and the painter's caches are set up once here, so that what they keep
    // for the rest of the run is not taken for a leak of the first input.
    QImage sample(64, 48, QImage::Format_RGB32);
    sample.fill(Qt::white);
    writeTemplate(zorvik::EncodeBitmap24(sample));
    if (compose() != sample.size())
        fault("a plain 24-bit template does not compose");
    std::atexit([] {
        g_folder.reset();
        g_application.reset();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    writeTemplate(bytes);
    const QSize sheet = compose();
    if (sheet.isValid()) {
        // What was composed must be the template as the loader reads it.
        const QImage decoded = zorvik::DecodeBitmap(bytes);
        if (decoded.size() != sheet)
            fault("the sheet's size differs from the template's");
    }
    return 0;
}
