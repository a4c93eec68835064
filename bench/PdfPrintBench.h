#pragma once

// The print to an A4 PDF file the benchmarks time, as the preview's print
// button and zorvik-cli pdf make it.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QTemporaryDir>

namespace zorvik::bench {

// `print` prints to a new A4 PDF job each iteration; the size of the file is
// reported as pdf_bytes.
template <typename Print>
void printEachIteration(benchmark::State& state, Print print)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        print(printer);
    }
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
}

} // namespace zorvik::bench
