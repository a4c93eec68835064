#pragma once

#include "PrintDialogs.h"

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <deque>
#include <functional>

// Printer dialogs that answer from a script. Each answer may change the printer
// as the user's choices in the dialog would, and returns true for OK. A dialog
// the test gave no answer for is an error, which the window's error display shows.
class ScriptedPrintDialogs : public zorvik::PrintDialogs {
public:
    using Answer = std::function<bool(QPrinter&)>;

    bool runPrintDialog(QPrinter& printer) override;
    bool runPrinterSetupDialog(QPrinter& printer) override;

    std::deque<Answer> printAnswers;
    std::deque<Answer> setupAnswers;
    // Every printer a dialog was run on, in order.
    QList<const QPrinter*> printers;
};

// OK in the print dialog with "Print to File (PDF)" and `path` chosen, and
// optionally an orientation chosen in its page properties.
ScriptedPrintDialogs::Answer printToPdf(const QString& path);
ScriptedPrintDialogs::Answer printToPdf(const QString& path, QPageLayout::Orientation orientation);

// OK in the printer setup dialog with this paper and orientation.
ScriptedPrintDialogs::Answer choosePaper(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation);

// Cancel, changing nothing.
ScriptedPrintDialogs::Answer cancel();
