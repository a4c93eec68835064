#pragma once

#include "PrintDialogs.h"

namespace zorvik {

// PrintDialog1 and PrinterSetupDialog1 as Qt's print and page setup dialogs,
// shown over the active window.
class QtPrintDialogs : public PrintDialogs {
public:
    bool runPrintDialog(QPrinter& printer) override;
    bool runPrinterSetupDialog(QPrinter& printer) override;
};

} // namespace zorvik
