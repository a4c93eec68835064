// The export of the section sheet (5 compensators) in each format against what
// Qt needs to write that sheet's bitmap as PNG, QImage::save, in the same run;
// and the calculation note of the same project against the sheet, written as PDF
// and printed. bench/run-export prints the ratios.

#include "CalculationNote.h"
#include "ComposeSheet.h"
#include "NotePages.h"
#include "PdfPrintBench.h"
#include "ProjectData.h"
#include "SheetExport.h"
#include "SheetPicture.h"
#include "SheetPrinting.h"
#include "WorkedExamples.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QGuiApplication>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

// The section example with 5 compensators.
zorvik::ProjectData sectionProject()
{
    return zorvik::test::sectionExample(5);
}

// Its sheet, composed once.
const zorvik::ImageSheet& sectionSheet()
{
    static const zorvik::ImageSheet sheet = [] {
        zorvik::ProjectData data = sectionProject();
        zorvik::ImageSheet composed;
        zorvik::ComposeSheetWithSeparator(data, composed, ',');
        return composed;
    }();
    return sheet;
}

// Its calculation note, laid out once, as the sheet is composed once.
const zorvik::NotePages& sectionNote()
{
    static const zorvik::NotePages pages(zorvik::MakeCalculationNote(sectionProject(), ','),
                                         {QStringLiteral("section.zv"), QDate(2026, 12, 16)});
    return pages;
}

// The composed sheet, or nothing, with the benchmark marked skipped, where the
// templates are not beside the program.
const zorvik::ImageSheet* composedSheet(benchmark::State& state)
{
    const zorvik::ImageSheet& sheet = sectionSheet();
    if (sheet.scene() != nullptr)
        return &sheet;
    state.SkipWithError("no sheet: the templates are not beside the program");
    return nullptr;
}

void exportEachIteration(benchmark::State& state, zorvik::ExportFormat format, const char* name, int dpi = 300)
{
    const zorvik::ImageSheet* sheet = composedSheet(state);
    if (sheet == nullptr)
        return;
    QTemporaryDir folder;
    const QString path = folder.filePath(QString::fromLatin1(name));
    for (auto _ : state)
        zorvik::ExportSheet(path, format, sheet->picture(), *sheet->scene(), dpi);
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

// The note's PDF against the sheet's, as bytes: the file's replace, which both
// would share, left out.
void BM_SheetPdfBytes(benchmark::State& state)
{
    const zorvik::ImageSheet* sheet = composedSheet(state);
    if (sheet == nullptr)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvik::ExportSheetBytes(zorvik::ExportFormat::Pdf, sheet->picture(), *sheet->scene(),
                                                          zorvik::kDefaultExportDpi));
}
BENCHMARK(BM_SheetPdfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NotePdfBytes(benchmark::State& state)
{
    const zorvik::NotePages& note = sectionNote();
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvik::NotePdfBytes(note));
    state.counters["pages"] = note.count();
}
BENCHMARK(BM_NotePdfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sheet's page and the note's in one PDF, as the export and pdf --note write it.
void BM_SheetAndNotePdfBytes(benchmark::State& state)
{
    const zorvik::ImageSheet* sheet = composedSheet(state);
    if (sheet == nullptr)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(zorvik::ExportSheetBytes(zorvik::ExportFormat::Pdf, sheet->picture(), *sheet->scene(),
                                                          zorvik::kDefaultExportDpi, QString(), &sectionNote()));
}
BENCHMARK(BM_SheetAndNotePdfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the note's layout costs besides: the note written from the project and
// set on its pages.
void BM_NoteLayout(benchmark::State& state)
{
    const zorvik::ProjectData data = sectionProject();
    for (auto _ : state) {
        const zorvik::NotePages pages(zorvik::MakeCalculationNote(data, ','),
                                      {QStringLiteral("section.zv"), QDate(2026, 12, 16)});
        benchmark::DoNotOptimize(pages.count());
    }
}
BENCHMARK(BM_NoteLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

// The print to an A4 PDF file, one job per iteration, with the note's pages
// after the sheet or without.
void printSheetEachIteration(benchmark::State& state, const zorvik::NotePages* note)
{
    const zorvik::ImageSheet* sheet = composedSheet(state);
    if (sheet == nullptr)
        return;
    zorvik::bench::printEachIteration(state, [&](QPrinter& printer) {
        zorvik::PrintSheet(printer, sheet->picture(), sheet->picture().size(), sheet->scene(), note);
    });
}

void BM_PrintSheet(benchmark::State& state)
{
    printSheetEachIteration(state, nullptr);
}
BENCHMARK(BM_PrintSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintSheetWithNote(benchmark::State& state)
{
    printSheetEachIteration(state, &sectionNote());
}
BENCHMARK(BM_PrintSheetWithNote)->Unit(benchmark::kMillisecond)->UseRealTime();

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
