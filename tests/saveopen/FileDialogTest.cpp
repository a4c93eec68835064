// The real dialogs behind "ОТКРЫТЬ" and "СОХРАНИТЬ": which files they list, the
// extension they add to a typed name, and the name they offer again.

#include "ModalDialogWatchdog.h"
#include "QtExportChooser.h"
#include "QtFileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Replaces the text in the dialog's name box by key events sent straight to that box, so it needs
// no keyboard focus. Key_unknown will do for the key code because a line edit inserts the text
// carried by the event, which lets "стояк" go in the same way as "p".
void typeFileName(QFileDialog* dialog, const QString& name)
{
    // The child is found by the object name that Qt's own file dialog gives its name box, so this
    // works with Qt's widget dialog and not with a native one.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->clear();
    // One key press per character, Cyrillic ones too.
    for (const QChar c : name)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    // Compared before anything is accepted, so that a key lost or changed on the way shows up here
    // and not later as a wrong path.
    QCOMPARE(edit->text(), name);
}

// Reads the names from the dialog's list view, sorted so that the result does not depend on the
// order the view shows. Without a view it returns one marker entry, which cannot be mistaken for
// an empty folder and matches neither the 2 nor the 4 entries the callers wait for.
QStringList listedFiles(QFileDialog* dialog)
{
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {QStringLiteral("<no list>")};
    QStringList names;
    // The model holds a tree of folders, so rows are counted and read under the view's root index,
    // which is the folder on display.
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row)
        names << view->model()->index(row, 0, folder).data().toString();
    names.sort();
    return names;
}

} // namespace

// Each test queues a lambda with the watchdog and then opens a dialog, which blocks until that
// lambda, handed the modal widget, accepts or rejects it. The result is checked after the call
// returns. Queue the answer first: once the dialog is open, the test body cannot go on to do it.
class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test calls the _data slot first and then the test once per row, with init and cleanup
    // around each row.
    void bothDialogsListProjectFilesOfEitherCase_data();
    void bothDialogsListProjectFilesOfEitherCase();
    void theDefaultExtensionGoesOnlyToANameWithout_data();
    void theDefaultExtensionGoesOnlyToANameWithout();
    void saveReplacesAFileWithoutAsking();
    void eachDialogOffersItsLastNameAndCancelKeepsIt_data();
    void eachDialogOffersItsLastNameAndCancelKeepsIt();
    void enterOnACompletedNameLeavesNoPopupBehind_data();
    void enterOnACompletedNameLeavesNoPopupBehind();
    void exportDialogOpensAsAskedAndTellsTheFilter();

private:
    // Opens the save dialog for true and the open dialog for false, so one test body can serve
    // both rows. A cancelled dialog gives nullopt.
    std::optional<QString> run(bool save);
    void touch(const QString& name);

    // Shared by all the tests, unlike the two members below, so cleanup has to leave it with no
    // answer still queued.
    ModalDialogWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<zorvik::QtFileChooser> m_chooser;
};

// A new folder and a new chooser for each row: files made by one row are not listed in the next,
// and the check of offered names starts from a chooser that has not been used.
void FileDialogTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_chooser = std::make_unique<zorvik::QtFileChooser>();
}

// Answers left over mean that a dialog the test expected never opened, and they would go to the
// next test's dialog. The list of unexpected dialogs is taken first but checked last, so the
// chooser and the folder are released even when that check fails.
void FileDialogTest::cleanup()
{
    QCOMPARE(m_watchdog.pendingAnswers(), 0);
    const QStringList unexpected = m_watchdog.takeUnexpected();
    m_chooser.reset();
    m_dir.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

std::optional<QString> FileDialogTest::run(bool save)
{
    return save ? m_chooser->chooseFileToSave() : m_chooser->chooseFileToOpen();
}

// Makes an empty file in the test's folder, which is enough where just the name matters. The file
// is closed when the local QFile goes out of scope.
void FileDialogTest::touch(const QString& name)
{
    QFile file(m_dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void FileDialogTest::bothDialogsListProjectFilesOfEitherCase_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("acceptMode");
    QTest::addColumn<QString>("title");

    // The two filters differ in letter case, *.zv here and *.ZV for saving, yet both rows must
    // list the same files. An empty title means that the title is not checked.
    QTest::addRow("open") << false << "ZORVIK data file (*.zv)" << int(QFileDialog::AcceptOpen) << QString();
    QTest::addRow("save") << true << "ZORVIK data file (*.ZV)" << int(QFileDialog::AcceptSave)
                          << QString::fromUtf8("Сохранить проект");
}

void FileDialogTest::bothDialogsListProjectFilesOfEitherCase()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(int, acceptMode);
    QFETCH(QString, title);

    // Three files match in different letter cases and three do not. The plain "zv" has no dot, so
    // it must stay out although its letters match. With the folder made below, four entries are
    // expected.
    for (const char* name : {"lower.zv", "upper.ZV", "mixed.Zv", "sheet.bmp", "notes.txt", "zv"})
        touch(QString::fromLatin1(name));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));

    QStringList listed;
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->nameFilters(), QStringList{filter});
        QCOMPARE(int(dialog->acceptMode()), acceptMode);
        if (!title.isEmpty())
            QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("zv"));
        dialog->setDirectory(m_dir->path());
        // The folder is read in the background after setDirectory, so the list is polled while
        // events are processed. A single read could come too early and find fewer entries.
        QTRY_COMPARE(listedFiles(dialog).size(), 4);
        listed = listedFiles(dialog);
        dialog->reject();
    });
    QCOMPARE(run(save), std::nullopt);
    // The folder is listed too, since a name filter for files must not keep the user from moving
    // into subfolders.
    QCOMPARE(listed, (QStringList{"folder", "lower.zv", "mixed.Zv", "upper.ZV"}));
}

void FileDialogTest::theDefaultExtensionGoesOnlyToANameWithout_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");

    // The suffix is added just where the name has none: "p" becomes "p.zv", while "p.txt" and
    // "p.ZV" stay as typed.
    QTest::addRow("save: no extension") << true << "p"
                                        << "p.zv";
    QTest::addRow("save: another extension") << true << "p.txt"
                                             << "p.txt";
    QTest::addRow("save: upper-case extension") << true << "p.ZV"
                                                << "p.ZV";
    QTest::addRow("save: Cyrillic name") << true << QString::fromUtf8("стояк") << QString::fromUtf8("стояк.zv");
    // Nothing is created in the folder for these rows, so the open dialog must also hand back a
    // name that does not exist, without a message box of its own.
    QTest::addRow("open: no extension, file missing") << false << "missing"
                                                      << "missing.zv";
    QTest::addRow("open: another extension") << false << "p.txt"
                                             << "p.txt";
}

void FileDialogTest::theDefaultExtensionGoesOnlyToANameWithout()
{
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);

    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(m_dir->path());
        typeFileName(dialog, typed);
        // QFileDialog declares accept() protected, so it is called through QDialog, where it is
        // public. The call is virtual and still runs the file dialog's version, which adds the
        // extension.
        static_cast<QDialog*>(dialog)->accept(); // as the dialog's own button does
    });
    QCOMPARE(run(save), std::optional<QString>(m_dir->filePath(chosen)));
}

void FileDialogTest::saveReplacesAFileWithoutAsking()
{
    // The existing file is p.zv but the typed name is "p", so the clash arises only once the
    // extension has been added.
    touch(QStringLiteral("p.zv"));
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(m_dir->path());
        typeFileName(dialog, QStringLiteral("p"));
        // An overwrite question would be a second modal box, which the
        // watchdog reports.
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(run(true), std::optional<QString>(m_dir->filePath(QStringLiteral("p.zv"))));
}

void FileDialogTest::eachDialogOffersItsLastNameAndCancelKeepsIt_data()
{
    QTest::addColumn<bool>("save");

    QTest::addRow("open") << false;
    QTest::addRow("save") << true;
}

// One chooser goes through four dialogs in a row: a name is chosen, offered again and cancelled,
// offered again and accepted, and then the other dialog is opened. The steps build on each other
// and must keep this order.
void FileDialogTest::eachDialogOffersItsLastNameAndCancelKeepsIt()
{
    QFETCH(bool, save);

    touch(QStringLiteral("first.zv"));
    const QString first = m_dir->filePath(QStringLiteral("first.zv"));
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(m_dir->path());
        // Typed without its extension, so the later check that first.zv is offered shows that the
        // completed name is remembered, not the typed one.
        typeFileName(dialog, QStringLiteral("first"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(run(save), std::optional<QString>(first));

    // Offered again; a cancel leaves it so.
    QString offered;
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // value(0) gives an empty string when nothing is selected, so a missing offer fails the
        // comparison below instead of reading past the list.
        offered = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    QCOMPARE(run(save), std::nullopt);
    QCOMPARE(offered, first);

    // Accepted as offered, it is the same file again.
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        offered = dialog->selectedFiles().value(0);
        static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(run(save), std::optional<QString>(first));
    QCOMPARE(offered, first);

    // The other dialog keeps a name of its own.
    QString other;
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        other = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    // Negating the flag opens the dialog that this row has not used yet, on the same chooser.
    QCOMPARE(run(!save), std::nullopt);
    QVERIFY2(other != first, qPrintable(other));
}

void FileDialogTest::enterOnACompletedNameLeavesNoPopupBehind_data()
{
    QTest::addColumn<bool>("save");

    QTest::addRow("open") << false;
    QTest::addRow("save") << true;
}

// Typing the start of a listed name shows the completion list under the name box;
// Enter then chooses the file. The list must go with the dialog: left open, it
// would lie over the main window and swallow the user's next click.
void FileDialogTest::enterOnACompletedNameLeavesNoPopupBehind()
{
    QFETCH(bool, save);

    // Only riser.zv begins with the letters typed below; section.zv is there as a name that does
    // not match.
    touch(QStringLiteral("riser.zv"));
    touch(QStringLiteral("section.zv"));
    bool listShown = false;
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(m_dir->path());
        // Both names must be loaded before typing starts, or the completion might find nothing to
        // show.
        QTRY_COMPARE(listedFiles(dialog).size(), 2);
        // Typed as the keyboard does, through the dialog's window.
        for (const char c : QByteArray("ris"))
            QTest::keyClick(dialog->windowHandle(), Qt::Key(QChar(c).toUpper().unicode()), Qt::NoModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        // A check that fails inside the lambda leaves the lambda alone, not the test, so this flag
        // tells the test body that the popup was really reached.
        listShown = true;
        // While the popup is open it receives the keyboard, so Enter is sent to its window and not
        // to the dialog's.
        QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Return);
    });
    const std::optional<QString> chosen = run(save);
    QVERIFY(listShown);
    // No row of the list was picked, so Enter takes the typed text and adds the extension: "ris"
    // gives ris.zv, not the listed riser.zv.
    QCOMPARE(chosen, std::optional<QString>(m_dir->filePath(QStringLiteral("ris.zv"))));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The test opens no window of its own, so any top-level widget still visible here was left
    // behind by the dialog.
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible(), window->metaObject()->className());
}

// The real dialog behind "ЭКСПОРТ…": it opens in the folder, on the name and
// the filter asked for, and tells which filter the user left selected.
void FileDialogTest::exportDialogOpensAsAskedAndTellsTheFilter()
{
    // The filters of the four formats every build writes, the last PNG.
    const QStringList filters = {QString::fromUtf8("Чертёж DXF (*.dxf)"), QString::fromUtf8("Документ PDF (*.pdf)"),
                                 QString::fromUtf8("Рисунок SVG (*.svg)"), QString::fromUtf8("Рисунок PNG (*.png)")};
    // Index into the filter list above. The chooser takes and returns the filter as such an index,
    // not as its text.
    const int png = 3;
    zorvik::QtExportChooser chooser;
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Экспорт чертежа"));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), filters);
        QCOMPARE(dialog->selectedNameFilter(), filters[png]);
        QCOMPARE(dialog->directory().absolutePath(), m_dir->path());
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        QCOMPARE(edit->text(), QStringLiteral("section.png"));
        // Filter and name are both changed from what was offered, so the result cannot pass by
        // echoing the request.
        dialog->selectNameFilter(filters[0]);
        typeFileName(dialog, QString::fromUtf8("план"));
        static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<zorvik::ExportDialogChoice> chosen =
        chooser.chooseExportFile({m_dir->path(), QStringLiteral("section.png"), png});
    QVERIFY(chosen);
    // The name comes back as typed. Unlike the project dialogs, this one adds no extension, even
    // with the DXF filter selected.
    QCOMPARE(chosen->path, m_dir->filePath(QString::fromUtf8("план")));
    QCOMPARE(chosen->filter, 0);

    // The same request again, this time cancelled: the result must be empty although the previous
    // call returned a choice.
    m_watchdog.answerNext([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QVERIFY(!chooser.chooseExportFile({m_dir->path(), QStringLiteral("section.png"), png}));
}

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
