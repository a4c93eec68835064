// The window program's own costs against what Qt itself needs for the same job
// (its start-up: zorvik-startbench).
//
//   zorvik-appbench [benchmark options]
//       Google Benchmark: "Вперед >>" on the section page against a bare load
//       of the template, a save against a bare QImage::save of the sheet, and
//       printing that sheet to a PDF file as lines and text, and as a lossless
//       bitmap, against the bitmap drawn as Qt stores it by default (JPEG);
//       and the album window listing an object's folder of 1,000 projects.

#include "AlbumChooser.h"
#include "AlbumPages.h"
#include "AlbumWindow.h"
#include "ComposeSheet.h"
#include "FileChooser.h"
#include "MainWindow.h"
#include "MessageSink.h"
#include "PdfPrintBench.h"
#include "PreviewWindow.h"
#include "PrintDialogs.h"
#include "ProjectFile.h"
#include "SheetPrinting.h"
#include "WindowLayout.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

class SilentMessages : public zorvik::MessageSink {
public:
    void showInputMessage(const QString& caption, const QString& text) override
    {
        throw std::runtime_error("refused input: " + caption.toStdString() + ": " + text.toStdString());
    }
    void showError(const QString& text) override { throw std::runtime_error("error: " + text.toStdString()); }
};

class FixedFiles : public zorvik::FileChooser {
public:
    std::optional<QString> chooseFileToOpen() override { return std::nullopt; }
    std::optional<QString> chooseFileToSave() override { return saveAs; }
    QString saveAs;
};

class NoPrintDialogs : public zorvik::PrintDialogs {
public:
    bool runPrintDialog(QPrinter&) override { return false; }
    bool runPrinterSetupDialog(QPrinter&) override { return false; }
};

// Both windows with a section of 5 compensators entered, the main window shown
// on the section page, as a user leaves it just before "Вперед >>".
class SectionProject {
public:
    SectionProject() : mainWindow(messages, files), preview(messages, printDialogs)
    {
        mainWindow.setPreviewWindow(preview);
        mainWindow.show();
        mainWindow.start();
        click("RadioButton2");
        type("EditX6", "5");
        mainWindow.goForward();
        type("EditX1", "60");
        type("EditX2", "0.15");
        type("EditX3", "110");
        type("EditX4", "10");
        type("EditX5", "70");
        expectPage(zorvik::Page::Section);
    }

    void go() { mainWindow.goForward(); }
    void back() { mainWindow.goBack(); }

    void expectPage(zorvik::Page page)
    {
        const auto* pages = mainWindow.findChild<QStackedWidget*>(QStringLiteral("PageControl1"));
        if (pages == nullptr || pages->currentIndex() != static_cast<int>(page))
            throw std::runtime_error("the main window is not on the expected page");
    }

    SilentMessages messages;
    FixedFiles files;
    NoPrintDialogs printDialogs;
    zorvik::MainWindow mainWindow;
    zorvik::PreviewWindow preview;

private:
    template <typename T = QWidget>
    T* find(const char* name)
    {
        T* widget = mainWindow.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr)
            throw std::runtime_error(std::string("no control ") + name);
        return widget;
    }
    void click(const char* name) { find<QAbstractButton>(name)->click(); }
    void type(const char* name, const char* text) { find<QLineEdit>(name)->setText(QString::fromUtf8(text)); }
};

QString templatePath(const char* name)
{
    return zorvik::ProgramFolder() + QString::fromLatin1(name);
}

void BM_GoSection(benchmark::State& state)
{
    SectionProject project;
    for (auto _ : state) {
        project.go();
        state.PauseTiming();
        project.expectPage(zorvik::Page::Result);
        project.back();
        state.ResumeTiming();
    }
    if (project.preview.sheet().picture().size() != QImage(templatePath("pic8.bmp")).size())
        state.SkipWithError("the sheet is not the one of 4 or more compensators");
}
BENCHMARK(BM_GoSection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadTemplate(benchmark::State& state)
{
    const QString path = templatePath("pic8.bmp");
    for (auto _ : state) {
        QImage image(path);
        if (image.isNull())
            state.SkipWithError("pic8.bmp did not load");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveProject(benchmark::State& state)
{
    QTemporaryDir folder;
    SectionProject project;
    project.go();
    project.files.saveAs = folder.filePath(QStringLiteral("project.zv"));
    for (auto _ : state)
        project.mainWindow.saveProject();
    if (!QFile::exists(folder.filePath(QStringLiteral("project.bmp"))))
        state.SkipWithError("no sheet bitmap was written");
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveImage(benchmark::State& state)
{
    QTemporaryDir folder;
    SectionProject project;
    project.go();
    const QImage sheet = project.preview.sheet().picture();
    const QString path = folder.filePath(QStringLiteral("project.bmp"));
    for (auto _ : state)
        if (!sheet.save(path, "BMP"))
            state.SkipWithError("QImage::save failed");
}
BENCHMARK(BM_SaveImage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintScene(benchmark::State& state)
{
    SectionProject project;
    project.go();
    const zorvik::SheetPicture& sheet = project.preview.sheet();
    if (sheet.scene() == nullptr)
        state.SkipWithError("the sheet has no scene");
    zorvik::bench::printEachIteration(state, [&](QPrinter& printer) {
        zorvik::PrintSheet(printer, sheet.picture(), sheet.picture().size(), sheet.scene());
    });
}
BENCHMARK(BM_PrintScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a template the user replaced gets: the bitmap, stored without loss.
void BM_PrintLosslessBitmap(benchmark::State& state)
{
    SectionProject project;
    project.go();
    const QImage sheet = project.preview.sheet().picture();
    zorvik::bench::printEachIteration(
        state, [&](QPrinter& printer) { zorvik::PrintSheet(printer, sheet, sheet.size(), nullptr); });
}
BENCHMARK(BM_PrintLosslessBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the sheet's bitmap stretched over the page as Qt stores an image by
// default, as JPEG; how every sheet was printed before.
void BM_PrintJpegBitmap(benchmark::State& state)
{
    SectionProject project;
    project.go();
    const QImage sheet = project.preview.sheet().picture();
    zorvik::bench::printEachIteration(state, [&](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        const QRect area(0, 0, printer.width(), printer.height());
        QPainter painter(&printer);
        painter.drawImage(area, sheet);
    });
}
BENCHMARK(BM_PrintJpegBitmap)->Unit(benchmark::kMillisecond)->UseRealTime();

class NoAlbumDialogs : public zorvik::AlbumChooser {
public:
    std::optional<QString> chooseObjectFolder(const QString&) override { return std::nullopt; }
    std::optional<QString> chooseAlbumFile(const QString&) override { return std::nullopt; }
};

// An object's folder of risers and sections of every count the drawings take,
// each input a little different, as a whole building's projects would be.
QString objectFolder(QTemporaryDir& dir, int projects)
{
    for (int i = 0; i < projects; ++i) {
        zorvik::ProjectData d;
        d.ExpansionCoef = 0.15;
        d.OuterDiameter = 20 + i % 7 * 5;
        d.MountTemp = 10 + i % 5;
        d.FluidTemp = 60 + i % 30;
        if (i % 2 == 0) {
            d.FloorHeight = 3;
            d.FloorCount = 1 + i % 6;
            d.HeaterHeight = 0.5;
        } else {
            d.RiserMode = false;
            d.SectionMode = true;
            d.SectionLength = 10 + i % 40;
            d.CompensatorCount = 1 + i % 5;
        }
        const QString name =
            QStringLiteral("%1-%2.zv").arg(i % 2 == 0 ? QStringLiteral("Ст") : QStringLiteral("Уч")).arg(i);
        zorvik::SaveProjectFile(QFile::encodeName(dir.filePath(name)).toStdString(), d);
    }
    return dir.path();
}

// "Выбрать папку…" answered with a folder of 1,000 projects: every project
// read, checked and computed, the album laid out, the list filled, the first
// page drawn.
void BM_AlbumWindowListsFolder(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = objectFolder(dir, int(state.range(0)));
    SilentMessages messages;
    NoPrintDialogs printDialogs;
    NoAlbumDialogs albumDialogs;
    zorvik::AlbumWindow window(messages, printDialogs, albumDialogs);
    window.show();
    for (auto _ : state) {
        window.openFolder(folder);
        QApplication::processEvents();
    }
    if (window.pages() == nullptr || window.pages()->rows().size() != std::size_t(state.range(0)))
        throw std::runtime_error("the album window did not list every project");
}
BENCHMARK(BM_AlbumWindowListsFolder)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zorvik-appbench: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
