#pragma once

class QPrinter;

namespace zorvik {

// The preview window's two printer dialogs. The program gives the window the
// one that runs the platform's dialogs; tests give it one that answers from a
// script. Both work on the window's printer, which lives for the whole run.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;

    // PrintDialog1: true when the user confirms; the printer then carries the
    // chosen printer or output file, its settings and the number of copies.
    virtual bool runPrintDialog(QPrinter& printer) = 0;

    // PrinterSetupDialog1: true when the user confirms; the paper settings
    // chosen there are then the printer's. A cancel leaves the printer as it was.
    virtual bool runPrinterSetupDialog(QPrinter& printer) = 0;
};

} // namespace zorvik
