// Qt's own dialogs speak the user's language: run under a Russian locale
// (ru_RU.UTF-8), the program's dialogs load Qt's Russian texts before the first
// of them is made, and the open, export, print and page-setup dialogs and the
// export's question are driven through their Russian buttons.

#include "ModalDialogWatchdog.h"
#include "QtExportChooser.h"
#include "QtFileChooser.h"
#include "QtPrintDialogs.h"

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Works on its own copy and removes each "&", so "&Открыть" becomes "Открыть". Expected texts can
// then be written without knowing which letter is the shortcut.
QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The texts of every push button of a dialog, without their mnemonics.
QStringList buttonTexts(QWidget* dialog)
{
    // Hidden buttons are left out, as a dialog may hold some the user does not see. Sorting makes
    // the list independent of the button order, which differs between desktop styles; expected
    // lists must be in code point order, so "Открыть" precedes "Отмена" (к before м).
    QStringList texts;
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible())
            texts << withoutMnemonic(button->text());
    texts.sort();
    return texts;
}

// Clicks the visible button that reads `text`, as the user would.
bool click(QWidget* dialog, const QString& text)
{
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible() && withoutMnemonic(button->text()) == text) {
            // The click is delivered before this returns. When it opens another modal dialog, the
            // call comes back only after that dialog is closed.
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    // No such button: callers then close the dialog themselves, so that the blocked call under
    // test can return.
    return false;
}

QString labelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a readable placeholder, so the comparison fails with the label's name
    // in its message rather than on a null pointer.
    return label ? withoutMnemonic(label->text()) : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

} // namespace

class DialogLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openDialogIsRussianAndItsCancelCancels();
    void exportAsksInRussianBeforeReplacing_data();
    void exportAsksInRussianBeforeReplacing();
    void printerDialogsAreRussianAndTheirCancelCancels_data();
    void printerDialogsAreRussianAndTheirCancelCancels();

private:
    ModalDialogWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DialogLanguageTest::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so a wrong locale shows
    // as this one message and not as many mismatched texts.
    QVERIFY2(QLocale().language() == QLocale::Russian, "run under a Russian locale, e.g. LANG=ru_RU.UTF-8");
}

void DialogLanguageTest::init()
{
    // A new directory for each test function and data row; replacing the pointer deletes the
    // former directory with its files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void DialogLanguageTest::cleanup()
{
    // An answer still queued means that a dialog the test expected did not come up.
    QCOMPARE(m_watchdog.pendingAnswers(), 0);
    const QStringList unexpected = m_watchdog.takeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

void DialogLanguageTest::openDialogIsRussianAndItsCancelCancels()
{
    zorvik::QtFileChooser chooser;
    QStringList buttons;
    QString nameLabel;
    QString typeLabel;
    QString folderType;
    bool clicked = false;
    // The answer is queued before the dialog is opened, because the chooser does not return until
    // the dialog closes. The handler just records what it sees and the checks follow after the
    // call: a failing QVERIFY inside a lambda would leave only the lambda.
    m_watchdog.answerNext([&](QWidget* dialog) {
        buttons = buttonTexts(dialog);
        nameLabel = labelText(dialog, "fileNameLabel");
        typeLabel = labelText(dialog, "fileTypeLabel");
        // What the file list's type column says of a folder.
        if (auto* model = dialog->findChild<QFileSystemModel*>(); model && model->iconProvider())
            folderType = model->iconProvider()->type(QFileInfo(m_dir->path()));
        // If the button is missing, closing the dialog keeps the test from hanging.
        clicked = click(dialog, QString::fromUtf8("Отмена"));
        if (!clicked)
            dialog->close();
    });
    QCOMPARE(chooser.chooseFileToOpen(), std::nullopt);
    // Closing the dialog would also give no file, so this is what shows that "Отмена" itself was
    // found and clicked.
    QVERIFY(clicked);
    QCOMPARE(buttons, (QStringList{QString::fromUtf8("Открыть"), QString::fromUtf8("Отмена")}));
    QCOMPARE(nameLabel, QString::fromUtf8("Имя файла:"));
    QCOMPARE(typeLabel, QString::fromUtf8("Типы файлов:"));
    // Stays empty when the dialog has no file model or icon provider, so that case fails here as
    // well.
    QCOMPARE(folderType, QString::fromUtf8("Папка"));
}

void DialogLanguageTest::exportAsksInRussianBeforeReplacing_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("chosen");

    // "chosen" tells whether the export returns a path: "Да" accepts the file, while after "Нет"
    // the dialog is cancelled and nothing comes back.
    QTest::addRow("Да replaces") << QString::fromUtf8("Да") << true;
    QTest::addRow("Нет goes back to the dialog") << QString::fromUtf8("Нет") << false;
}

void DialogLanguageTest::exportAsksInRussianBeforeReplacing()
{
    QFETCH(QString, answer);
    QFETCH(bool, chosen);

    const QString existing = m_dir->filePath(QString::fromUtf8("лист.pdf"));
    {
        // An empty file is enough to bring up the question. The inner scope closes it before the
        // dialog looks at the directory.
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    zorvik::QtExportChooser chooser;
    QStringList dialogButtons;
    QString question;
    QStringList questionButtons;
    // Two answers are nested. The outer one must queue the inner before it clicks "Сохранить",
    // since that click blocks until the question is answered. When it returns, the dialog is
    // either accepted and hidden or, after "Нет", still visible and cancelled.
    m_watchdog.answerNext([&](QWidget* dialog) {
        dialogButtons = buttonTexts(dialog);
        // The question comes up over the dialog once its Save is clicked.
        m_watchdog.answerNext([&](QWidget* box) {
            // For a box of another type the text stays empty, and the check on "уже существует"
            // below fails.
            if (auto* message = qobject_cast<QMessageBox*>(box))
                question = message->text();
            questionButtons = buttonTexts(box);
            if (!click(box, answer))
                box->close();
        });
        if (!click(dialog, QString::fromUtf8("Сохранить")))
            dialog->close();
        // After "Нет" the dialog stays open for another name.
        if (dialog->isVisible())
            QVERIFY(click(dialog, QString::fromUtf8("Отмена")));
    });
    const std::optional<zorvik::ExportDialogChoice> result =
        chooser.chooseExportFile({m_dir->path(), QFileInfo(existing).fileName(), 1});
    QCOMPARE(dialogButtons, (QStringList{QString::fromUtf8("Отмена"), QString::fromUtf8("Сохранить")}));
    // Looks for a part of the sentence, as the full question also contains the file's name.
    QVERIFY2(question.contains(QString::fromUtf8("уже существует")), qPrintable(question));
    QCOMPARE(questionButtons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет")}));
    QCOMPARE(result.has_value(), chosen);
    // The path is read only when one is expected; the comparison above has by then returned from
    // the test if there is none.
    if (chosen)
        QCOMPARE(result->path, existing);
}

void DialogLanguageTest::printerDialogsAreRussianAndTheirCancelCancels_data()
{
    QTest::addColumn<bool>("setup"); // the page-setup dialog, else the print dialog
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("button"); // one of its buttons

    // The print dialog's title and its accepting button both read "Печать". The page setup row
    // looks for "Отмена" instead.
    QTest::addRow("print") << false << QString::fromUtf8("Печать") << QString::fromUtf8("Печать");
    QTest::addRow("page setup") << true << QString::fromUtf8("Параметры страницы") << QString::fromUtf8("Отмена");
}

void DialogLanguageTest::printerDialogsAreRussianAndTheirCancelCancels()
{
    QFETCH(bool, setup);
    QFETCH(QString, title);
    QFETCH(QString, button);

    zorvik::QtPrintDialogs dialogs;
    QPrinter printer(QPrinter::HighResolution);
    QString shownTitle;
    QStringList buttons;
    bool clicked = false;
    m_watchdog.answerNext([&](QWidget* dialog) {
        shownTitle = dialog->windowTitle();
        buttons = buttonTexts(dialog);
        // Both dialogs are left by cancelling, so nothing is sent to a printer.
        clicked = click(dialog, QString::fromUtf8("Отмена"));
        if (!clicked)
            dialog->close();
    });
    // One body serves both dialogs: "setup" picks which call is made, and either must return false
    // after a cancel.
    QVERIFY(!(setup ? dialogs.runPrinterSetupDialog(printer) : dialogs.runPrintDialog(printer)));
    QVERIFY(clicked);
    QCOMPARE(shownTitle, title);
    // Asks for one button and not the full list, so other buttons may be present; the message
    // lists those found.
    QVERIFY2(buttons.contains(button), qPrintable(buttons.join(u", ")));
}

QTEST_MAIN(DialogLanguageTest)
#include "DialogLanguageTest.moc"
