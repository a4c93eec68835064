// The platform's printer dialogs as the preview window runs them: the print
// dialog offers a PDF file for a user without a printer, and what the user
// confirms in either dialog reaches the window's printer.

#include "ModalDialogWatchdog.h"
#include "PdfPages.h"
#include "PreviewWindow.h"
#include "QtPrintDialogs.h"
#include "TestSeams.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// A control of one of Qt's dialogs, by the name Qt gives it.
template <typename T>
T* part(QWidget* dialog, const char* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    // The search covers nested children and matches type as well as name, so a control of another
    // class counts as missing. qFatal ends the run here, which is why callers use the result
    // without a null check.
    if (!found)
        qFatal("%s has no %s", dialog->metaObject()->className(), name);
    return found;
}

// Clicks the button in the first button box that has it, then returns at once, because the click
// may close the dialog and the loop must not go on through its children.
void press(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* pressed = box->button(which)) {
            pressed->click();
            return;
        }
    qFatal("%s has no such button", dialog->metaObject()->className());
}

// Looked up in QPrintDialog's own translation context, so it matches the entry under whatever
// translation is installed.
QString pdfPrinterEntry()
{
    return QPrintDialog::tr("Print to File (PDF)");
}

// What the user does in the page setup dialog: A5, landscape, then OK or Cancel.
void chooseA5Landscape(QWidget* dialog, QDialogButtonBox::StandardButton answer)
{
    auto* paper = part<QComboBox>(dialog, "pageSizeCombo");
    // The match is exact and case-sensitive. A missing entry gives -1, which clears the selection
    // instead of stopping, so it shows only in the caller's later checks.
    paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
    part<QRadioButton>(dialog, "landscape")->click();
    press(dialog, answer);
}

// What the user does in the print dialog: "Print to File (PDF)", a file name, Print.
void printToFile(QWidget* dialog, const QString& path)
{
    auto* printers = part<QComboBox>(dialog, "printers");
    printers->setCurrentIndex(printers->findText(pdfPrinterEntry()));
    // Typed after the printer is chosen, so nothing that choice does to the field can replace the
    // name.
    part<QLineEdit>(dialog, "filename")->setText(path);
    press(dialog, QDialogButtonBox::Ok);
}

} // namespace

// A modal dialog blocks the call that opens it, so each test queues its answer with the watchdog
// first, then triggers the dialog and checks what is left on the printer or in the PDF. Qt Test
// runs init and cleanup around every data row.
class PrintDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printDialogOffersAPdfFile();
    void printDialogCancelled();
    void printerSetupDialog_data();
    void printerSetupDialog();
    void windowPrintsToThePdfFileChosenInTheDialog_data();
    void windowPrintsToThePdfFileChosenInTheDialog();

private:
    ModalDialogWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_dir;
    zorvik::QtPrintDialogs m_dialogs;
};

void PrintDialogsTest::init()
{
    // Replacing the pointer deletes the previous folder with its files, so no row can read a PDF
    // left by an earlier one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void PrintDialogsTest::cleanup()
{
    // Checked here because cleanup runs even when a test function returned early on a failed
    // check.
    const QStringList unexpected = m_watchdog.takeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

void PrintDialogsTest::printDialogOffersAPdfFile()
{
    QPrinter printer(QPrinter::HighResolution);
    // Each flag starts at the opposite of what is expected, so an answer that never ran fails the
    // test.
    bool isPrintDialog = false;
    bool toFile = false;
    bool pageRange = true;
    QStringList entries;
    m_watchdog.answerNext([&](QWidget* dialog) {
        // Findings are only recorded here: a QVERIFY would return from the lambda alone and leave
        // the dialog open.
        if (auto* printDialog = qobject_cast<QPrintDialog*>(dialog)) {
            isPrintDialog = true;
            toFile = printDialog->testOption(QAbstractPrintDialog::PrintToFile);
            pageRange = printDialog->testOption(QAbstractPrintDialog::PrintPageRange);
        }
        auto* printers = part<QComboBox>(dialog, "printers");
        for (int i = 0; i < printers->count(); ++i)
            entries << printers->itemText(i);
        press(dialog, QDialogButtonBox::Cancel);
    });

    QVERIFY(!m_dialogs.runPrintDialog(printer));

    QVERIFY(isPrintDialog);
    QVERIFY(toFile);
    QVERIFY(!pageRange);
    QVERIFY2(entries.contains(pdfPrinterEntry()), qPrintable(entries.join(u", ")));
}

void PrintDialogsTest::printDialogCancelled()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The name and layout set before the dialog are what must survive; typed.pdf must not reach
    // the printer.
    printer.setOutputFileName(m_dir->filePath(QStringLiteral("before.pdf")));
    const QPageLayout before = printer.pageLayout();

    m_watchdog.answerNext([&](QWidget* dialog) {
        part<QLineEdit>(dialog, "filename")->setText(m_dir->filePath(QStringLiteral("typed.pdf")));
        press(dialog, QDialogButtonBox::Cancel);
    });
    QVERIFY(!m_dialogs.runPrintDialog(printer));

    QCOMPARE(printer.outputFileName(), m_dir->filePath(QStringLiteral("before.pdf")));
    QVERIFY(printer.pageLayout().isEquivalentTo(before));
    // Shows that the answer was used, so the false above came from a dialog that was cancelled.
    QCOMPARE(m_watchdog.pendingAnswers(), 0);
}

void PrintDialogsTest::printerSetupDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addRow("confirmed") << true;
    QTest::addRow("cancelled") << false;
}

void PrintDialogsTest::printerSetupDialog()
{
    QFETCH(bool, ok);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A4 portrait differs from the dialog's choices in both paper and orientation, so a cancelled
    // run that leaked either one would show.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    bool isSetupDialog = false;
    m_watchdog.answerNext([&](QWidget* dialog) {
        isSetupDialog = qobject_cast<QPageSetupDialog*>(dialog) != nullptr;
        chooseA5Landscape(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });

    const bool confirmed = m_dialogs.runPrinterSetupDialog(printer);

    QVERIFY(isSetupDialog);
    QCOMPARE(confirmed, ok);
    QCOMPARE(printer.pageLayout().pageSize().id(), ok ? QPageSize::A5 : QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), ok ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrintDialogsTest::windowPrintsToThePdfFileChosenInTheDialog_data()
{
    QTest::addColumn<QSize>("sheetSize");
    QTest::addColumn<bool>("settingsFirst");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("longSide"); // points

    // The long side of A4 is 297 mm, and 297 / 25.4 * 72 = 841.9, rounded to 842. Wide and tall
    // sheets share it and differ only in orientation.
    QTest::addRow("wide") << QSize(1000, 700) << false << true << 842;
    QTest::addRow("tall") << QSize(700, 1000) << false << false << 842;
    // A5 is 210 mm long, giving 595 points. The paper from the settings is kept, but the landscape
    // chosen there gives way to the tall sheet's portrait.
    QTest::addRow("tall-after-a5-landscape-settings") << QSize(700, 1000) << true << false << 595;
}

void PrintDialogsTest::windowPrintsToThePdfFileChosenInTheDialog()
{
    QFETCH(QSize, sheetSize);
    QFETCH(bool, settingsFirst);
    QFETCH(bool, landscape);
    QFETCH(int, longSide);

    RecordingMessageSink messages;
    zorvik::PreviewWindow preview(messages, m_dialogs);
    QImage sheet(sheetSize, QImage::Format_RGB32);
    sheet.fill(Qt::red);
    preview.sheet().setPicture(sheet);
    preview.show();
    QApplication::setActiveWindow(&preview);
    QVERIFY(QTest::qWaitForWindowActive(&preview));

    if (settingsFirst) {
        // Queued and clicked before the print answer is added, so each answer meets its own
        // dialog.
        m_watchdog.answerNext([](QWidget* dialog) { chooseA5Landscape(dialog, QDialogButtonBox::Ok); });
        QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
    }
    const QString pdf = m_dir->filePath(QStringLiteral("sheet.pdf"));
    m_watchdog.answerNext([pdf](QWidget* dialog) { printToFile(dialog, pdf); });
    QTest::mouseClick(preview.findChild<QPushButton*>(QStringLiteral("ButtonPrint")), Qt::LeftButton);

    QCOMPARE(m_watchdog.pendingAnswers(), 0);
    // For an empty list value(0) gives a default entry, so building the failure text needs no
    // message to exist.
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.boxes.value(0).text));
    const PdfPages pages = readPdfPages(pdf);
    QCOMPARE(pages.count, 1);
    QCOMPARE(pages.landscape(), landscape);
    // Taking the longer side keeps the paper check independent of orientation, which is compared
    // separately.
    QCOMPARE(qRound(qMax(pages.width, pages.height)), longSide);
}

QTEST_MAIN(PrintDialogsTest)
#include "PrintDialogsTest.moc"
