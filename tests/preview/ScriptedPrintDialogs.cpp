/*
 * Replaces the printer dialogs with queued functions: each call runs the next one on the caller's
 * printer and returns its result as the dialog's. Print and setup calls draw on separate queues,
 * first in, first out, so a test fills them beforehand. The free functions build answers that
 * change the printer directly.
 */
#include "ScriptedPrintDialogs.h"

#include <QPrinter>

#include <stdexcept>
#include <string>

namespace {

bool answer(std::deque<ScriptedPrintDialogs::Answer>& answers, QPrinter& printer, const char* dialog)
{
    if (answers.empty())
        throw std::logic_error(std::string("the test gave no answer for ") + dialog);
    // Removed from the queue before it runs, so an answer that throws is not used again.
    const ScriptedPrintDialogs::Answer next = std::move(answers.front());
    answers.pop_front();
    return next(printer);
}

} // namespace

bool ScriptedPrintDialogs::runPrintDialog(QPrinter& printer)
{
    // Recorded before answering, so a call without an answer is listed too.
    printers.append(&printer);
    return answer(printAnswers, printer, "PrintDialog1");
}

bool ScriptedPrintDialogs::runPrinterSetupDialog(QPrinter& printer)
{
    printers.append(&printer);
    return answer(setupAnswers, printer, "PrinterSetupDialog1");
}

ScriptedPrintDialogs::Answer printToPdf(const QString& path)
{
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
}

ScriptedPrintDialogs::Answer printToPdf(const QString& path, QPageLayout::Orientation orientation)
{
    return [path, orientation](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(orientation);
        return true;
    };
}

ScriptedPrintDialogs::Answer choosePaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation)
{
    return [paper, orientation](QPrinter& printer) {
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        return true;
    };
}

ScriptedPrintDialogs::Answer cancel()
{
    return [](QPrinter&) { return false; };
}
