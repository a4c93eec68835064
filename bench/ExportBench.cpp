// The export of the section sheet (5 compensators) in each format against what
// Qt needs to write that sheet's bitmap as PNG, QImage::save, in the same run.
// bench/run-export prints the ratios.

#include "ComposeSheet.h"
#include "ProjectData.h"
#include "SheetExport.h"
#include "SheetPicture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// The sheet of the section example with 5 compensators, composed once.
const zorvik::ImageSheet& sectionSheet()
{
    static const zorvik::ImageSheet sheet = [] {
        zorvik::ProjectData data;
        data.RiserMode = false;
        data.SectionMode = true;
        data.SectionLength = 20;
        data.CompensatorCount = 5;
        data.ExpansionCoef = 0.15;
        data.OuterDiameter = 32;
        data.MountTemp = 15;
        data.FluidTemp = 70;
        zorvik::ImageSheet composed;
        zorvik::ComposeSheetWithSeparator(data, composed, ',');
        return composed;
    }();
    return sheet;
}

void exportEachIteration(benchmark::State& state, zorvik::ExportFormat format, const char* name, int dpi = 300)
{
    const zorvik::ImageSheet& sheet = sectionSheet();
    if (sheet.scene() == nullptr) {
        state.SkipWithError("no sheet: the templates are not beside the program");
        return;
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    for (auto _ : state)
        zorvik::ExportSheet(path, format, sheet.picture(), *sheet.scene(), dpi);
}

void BM_ExportDxf(benchmark::State& state)
{
    exportEachIteration(state, zorvik::ExportFormat::Dxf, "sheet.dxf");
}
BENCHMARK(BM_ExportDxf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportSvg(benchmark::State& state)
{
    exportEachIteration(state, zorvik::ExportFormat::Svg, "sheet.svg");
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPdf(benchmark::State& state)
{
    exportEachIteration(state, zorvik::ExportFormat::Pdf, "sheet.pdf");
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportPng300(benchmark::State& state)
{
    exportEachIteration(state, zorvik::ExportFormat::Png, "sheet.png", 300);
}
BENCHMARK(BM_ExportPng300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the composed bitmap, as the preview shows it, saved as PNG by Qt.
void BM_SavePng(benchmark::State& state)
{
    const QImage& picture = sectionSheet().picture();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.png"));
    for (auto _ : state)
        if (!picture.save(path, "PNG"))
            state.SkipWithError("QImage::save failed");
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
