#include "QtPrintDialogs.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace zorvik {

bool QtPrintDialogs::runPrintDialog(QPrinter& printer)
{
    EnsureQtTranslations();
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    // The sheet is always one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    // Printing to a PDF file stays on offer: it is how a user without a printer
    // gets the sheet on paper at all.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::runPrinterSetupDialog(QPrinter& printer)
{
    EnsureQtTranslations();
    QPageSetupDialog dialog(&printer, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    return dialog.exec() == QDialog::Accepted;
}

} // namespace zorvik
