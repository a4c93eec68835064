// The object's album window as a user meets it: from the start page, a folder
// picked, its projects listed with what became of each, the card shown, edited
// and saved, the preview paged and zoomed from the keyboard, and the album
// printed and exported, with the failures that must leave files alone.

#include "AlbumWindow.h"
#include "AlbumChooser.h"
#include "AlbumPages.h"
#include "MainWindow.h"
#include "ModalDialogWatchdog.h"
#include "PdfPages.h"
#include "ProjectFile.h"
#include "ProjectInputs.h"
#include "ScriptedPrintDialogs.h"
#include "TestSeams.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <deque>
#include <memory>

using Kind = RecordingMessageSink::Kind;
using zorvik::test::Inputs;

namespace {

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// Folder and file dialogs that answer from a script; an unscripted question is
// an error, which the window's error display shows.
class ScriptedAlbumChooser : public zorvik::AlbumChooser {
public:
    std::optional<QString> chooseObjectFolder(const QString&) override { return next(folders); }
    std::optional<QString> chooseAlbumFile(const QString& proposed) override
    {
        proposals << proposed;
        return next(files);
    }

    std::deque<std::optional<QString>> folders;
    std::deque<std::optional<QString>> files;
    QStringList proposals;

private:
    static std::optional<QString> next(std::deque<std::optional<QString>>& answers)
    {
        if (answers.empty())
            throw zorvik::ZorvikError("unscripted dialog");
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void saveProject(const QString& path, const zorvik::ProjectData& data)
{
    zorvik::SaveProjectFile(QFile::encodeName(path).toStdString(), data);
}

// Types `text` into the edit as keys would, letter by letter (QTest's own key
// clicks take Latin-1 only).
void type(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    for (const QChar letter : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(edit, &press);
    }
}

// A card with a comment and a key ZORVIK does not know, which must survive.
const QByteArray kCard = "# объект для проверки\r\nобъект=Жилой дом № 5\r\nшифр=ОВ-12\r\nпримечание=своё\r\n";

} // namespace

class AlbumWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startPageOpensTheAlbumByItsButtonAndItsKey();
    void listsTheFolderInNaturalOrderWithWhatBecameOfEachProject();
    void aFolderThatGivesNoAlbumSaysSoAndOffersNothing_data();
    void aFolderThatGivesNoAlbumSaysSoAndOffersNothing();
    void theCardIsShownEditedAndSavedKeepingWhatItDoesNotKnow();
    void aDamagedCardIsNamedByItsLineAndLeftAsItIs();
    void notesFollowTheirSheetsAndMoveTheNumbers();
    void pagesAndZoomFromTheKeyboard();
    void printsThroughThePrintDialog();
    void exportsThePdfAndAFailedExportWritesNothing();
    void everyControlIsReachedAndNamed();

private:
    void openObject();
    QString object(const char* name) const { return m_dir->filePath(QStringLiteral("object/") + utf8(name)); }
    template <typename T>
    T* find(const char* name) const
    {
        T* found = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessageSink> m_messages;
    std::unique_ptr<ScriptedPrintDialogs> m_dialogs;
    std::unique_ptr<ScriptedAlbumChooser> m_chooser;
    std::unique_ptr<zorvik::AlbumWindow> m_window;
    ModalDialogWatchdog m_watchdog;
};

void AlbumWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("object/sub")));
    saveProject(object("Ст-10.zv"),
                zorvik::test::riser({.H = 3, .N = 3, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}));
    saveProject(object("Ст-2.zv"),
                zorvik::test::riser({.H = 3, .N = 5, .h = 0.5, .alpha = 0.15, .D = 20, .mount = 10, .fluid = 90}));
    saveProject(object("Уч-1.zv"),
                zorvik::test::section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70}));
    // A count no drawing takes, and a file that is no project.
    saveProject(object("Ст-3.zv"),
                zorvik::test::riser({.H = 3, .N = 2.5, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}));
    writeBytes(object("Ст-4.zv"), "TRUE\r\nabc\r\n");
    // Neither a text file nor a subfolder's project belongs to the object.
    writeBytes(object("readme.txt"), "not a project");
    saveProject(object("sub/Ст-1.zv"),
                zorvik::test::riser({.H = 3, .N = 3, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}));

    m_messages = std::make_unique<RecordingMessageSink>();
    m_dialogs = std::make_unique<ScriptedPrintDialogs>();
    m_chooser = std::make_unique<ScriptedAlbumChooser>();
    m_window = std::make_unique<zorvik::AlbumWindow>(*m_messages, *m_dialogs, *m_chooser);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void AlbumWindowTest::cleanup()
{
    m_window.reset();
    const QStringList unexpected = m_watchdog.takeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

void AlbumWindowTest::openObject()
{
    m_chooser->folders.push_back(m_dir->filePath(QStringLiteral("object")));
    find<QPushButton>("ButtonFolder")->click();
}

void AlbumWindowTest::startPageOpensTheAlbumByItsButtonAndItsKey()
{
    RecordingMessageSink messages;
    ScriptedFileChooser files;
    zorvik::MainWindow main(messages, files);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QSignalSpy asked(&main, &zorvik::MainWindow::albumRequested);
    auto* button = main.findChild<QToolButton*>(QStringLiteral("SpeedButtonAlbum"));
    QVERIFY(button);
    QVERIFY(button->isVisible());
    // The pointer and a screen reader learn where it leads and its key.
    QVERIFY2(button->toolTip().contains(QStringLiteral("Ctrl+B")), qPrintable(button->toolTip()));
    QCOMPARE(button->accessibleName(), utf8("АЛЬБОМ"));
    button->click();
    QCOMPARE(asked.count(), 1);
    // The key clicks the button a moment later, as a click would look.
    QTest::keySequence(&main, QKeySequence(QStringLiteral("Ctrl+B")));
    QTRY_COMPARE(asked.count(), 2);
    QVERIFY(messages.boxes.isEmpty());
}

void AlbumWindowTest::listsTheFolderInNaturalOrderWithWhatBecameOfEachProject()
{
    openObject();
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    const auto* list = find<QTreeWidget>("ListProjects");
    QStringList labels;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        labels << list->topLevelItem(i)->text(1);
    QCOMPARE(labels, QStringList({utf8("Ст-2"), utf8("Ст-3"), utf8("Ст-4"), utf8("Ст-10"), utf8("Уч-1")}));

    const zorvik::AlbumPages* pages = m_window->pages();
    QVERIFY(pages);
    const int summary = pages->summaryPageCount();
    const auto row = [&](int i, int column) { return list->topLevelItem(i)->text(column); };
    // Sheets follow the summary in the album's order; a project with no sheet
    // says why: its count, or its error as the command line gives it.
    QCOMPARE(row(0, 3), QString::number(summary + 1));
    QCOMPARE(row(3, 3), QString::number(summary + 2));
    QCOMPARE(row(4, 3), QString::number(summary + 3));
    QCOMPARE(row(1, 3), utf8("—"));
    QCOMPARE(row(1, 4), utf8(zorvik::kAlbumNoSheetRemark));
    QCOMPARE(row(2, 3), utf8("—"));
    QCOMPARE(row(2, 4), QString::fromStdString(pages->rows()[2].remark));
    QVERIFY(!row(2, 4).isEmpty());
    QCOMPARE(row(0, 2), utf8("стояк"));
    QCOMPARE(row(4, 2), utf8("участок"));
    QCOMPARE(pages->count(), summary + 3);
    const QString state = find<QLabel>("LabelListState")->text();
    QVERIFY2(state.contains(utf8("Проектов: 5")) && state.contains(utf8("Без листа: 2")), qPrintable(state));
    QCOMPARE(find<QLabel>("LabelPage")->text(), utf8("Страница 1 из %1").arg(pages->count()));

    // Choosing a project in the list shows its sheet.
    QTreeWidget* projects = find<QTreeWidget>("ListProjects");
    emit projects->itemActivated(projects->topLevelItem(3), 0);
    QCOMPARE(m_window->pageIndex(), summary + 1);
}

void AlbumWindowTest::aFolderThatGivesNoAlbumSaysSoAndOffersNothing_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addRow("empty") << QStringLiteral("empty");
    QTest::addRow("no-projects") << QStringLiteral("texts");
    QTest::addRow("missing") << QStringLiteral("gone");
}

void AlbumWindowTest::aFolderThatGivesNoAlbumSaysSoAndOffersNothing()
{
    QFETCH(QString, folder);
    // First a good object, so that nothing of it may stay on show.
    openObject();
    QDir(m_dir->path()).mkpath(QStringLiteral("empty"));
    QDir(m_dir->path()).mkpath(QStringLiteral("texts/sub"));
    writeBytes(m_dir->filePath(QStringLiteral("texts/a.txt")), "x");
    saveProject(m_dir->filePath(QStringLiteral("texts/sub/a.zv")),
                zorvik::test::riser({.H = 3, .N = 3, .h = 0.5, .alpha = 0.15, .D = 25, .mount = 20, .fluid = 90}));
    m_chooser->folders.push_back(m_dir->filePath(folder));
    find<QPushButton>("ButtonFolder")->click();

    QCOMPARE(m_messages->boxes.size(), 1);
    QCOMPARE(m_messages->boxes[0].kind, Kind::Error);
    QVERIFY(!m_messages->boxes[0].text.isEmpty());
    QCOMPARE(find<QTreeWidget>("ListProjects")->topLevelItemCount(), 0);
    QVERIFY(m_window->pages() == nullptr);
    for (const char* button : {"ButtonPrint", "ButtonExport", "ButtonSaveCard"})
        QVERIFY2(!find<QPushButton>(button)->isEnabled(), button);
    QVERIFY(!find<QLineEdit>("EditObject")->isEnabled());
    QCOMPARE(find<QLineEdit>("EditObject")->text(), QString());
    QVERIFY(!QFileInfo::exists(m_dir->filePath(folder + QStringLiteral("/zorvik-object.txt"))));
}

void AlbumWindowTest::theCardIsShownEditedAndSavedKeepingWhatItDoesNotKnow()
{
    const QString card = object("zorvik-object.txt");
    writeBytes(card, kCard);
    openObject();
    QCOMPARE(find<QLineEdit>("EditObject")->text(), utf8("Жилой дом № 5"));
    QCOMPARE(find<QLineEdit>("EditCode")->text(), utf8("ОВ-12"));
    QCOMPARE(find<QLineEdit>("EditMadeBy")->text(), QString());

    // Saved with nothing edited, the card is the same file byte for byte.
    find<QPushButton>("ButtonSaveCard")->click();
    QCOMPARE(readBytes(card), kCard);

    QLineEdit* made = find<QLineEdit>("EditMadeBy");
    type(made, utf8("Петров"));
    QVERIFY(find<QLabel>("LabelCardState")->text().contains(utf8("не сохранена")));
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    QCOMPARE(readBytes(card), kCard + utf8("разработал=Петров\r\n").toUtf8());

    // A folder without a card gets one on the first save.
    QFile::remove(card);
    openObject();
    QCOMPARE(find<QLineEdit>("EditObject")->text(), QString());
    type(find<QLineEdit>("EditCode"), utf8("АР-1"));
    find<QPushButton>("ButtonSaveCard")->click();
    QVERIFY(readBytes(card).contains(utf8("шифр=АР-1").toUtf8()));
}

void AlbumWindowTest::aDamagedCardIsNamedByItsLineAndLeftAsItIs()
{
    const QString card = object("zorvik-object.txt");
    const QByteArray damaged = "объект=Дом\nэто не строка карточки\n";
    writeBytes(card, damaged);
    openObject();
    QCOMPARE(m_messages->boxes.size(), 1);
    const QString text = m_messages->boxes[0].text;
    QVERIFY2(text.contains(utf8("строка 2")) && text.contains(QStringLiteral("zorvik-object.txt")), qPrintable(text));
    // The projects are still listed; the card is neither shown nor written, and
    // no album goes out without its fields.
    QCOMPARE(find<QTreeWidget>("ListProjects")->topLevelItemCount(), 5);
    QVERIFY(find<QLabel>("LabelCardState")->text().contains(utf8("строка 2")));
    for (const char* button : {"ButtonPrint", "ButtonExport", "ButtonSaveCard"})
        QVERIFY2(!find<QPushButton>(button)->isEnabled(), button);
    QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(readBytes(card), damaged);
}

void AlbumWindowTest::notesFollowTheirSheetsAndMoveTheNumbers()
{
    openObject();
    const int without = m_window->pages()->count();
    QSignalSpy changed(m_window.get(), &zorvik::AlbumWindow::addsNotesChanged);
    find<QCheckBox>("CheckNotes")->click();
    QCOMPARE(changed.count(), 1);
    const zorvik::AlbumPages* pages = m_window->pages();
    // Three projects with sheets, each note at least a page.
    QVERIFY2(pages->count() >= without + 3, qPrintable(QString::number(pages->count())));
    const auto* list = find<QTreeWidget>("ListProjects");
    const int first = list->topLevelItem(0)->text(3).toInt();
    const int second = list->topLevelItem(3)->text(3).toInt();
    QCOMPARE(first, pages->summaryPageCount() + 1);
    QVERIFY2(second > first + 1, qPrintable(QString::number(second)));
}

void AlbumWindowTest::pagesAndZoomFromTheKeyboard()
{
    openObject();
    const int count = m_window->pages()->count();
    QVERIFY(m_window->fitsPages());
    QWidget* window = m_window.get();
    QTest::keyClick(window, Qt::Key_PageDown);
    QCOMPARE(m_window->pageIndex(), 1);
    QCOMPARE(find<QLabel>("LabelPage")->text(), utf8("Страница 2 из %1").arg(count));
    for (int i = 0; i < count + 2; ++i)
        QTest::keyClick(window, Qt::Key_PageDown);
    QCOMPARE(m_window->pageIndex(), count - 1);
    QVERIFY(!find<QPushButton>("ButtonNextPage")->isEnabled());
    QTest::keyClick(window, Qt::Key_PageUp);
    QCOMPARE(m_window->pageIndex(), count - 2);

    // The preview's zoom keys: plus and minus by steps, 0 for the page's own size.
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(m_window->zoom(), 1.0);
    const QSize actual = find<QLabel>("ImagePage")->size();
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(m_window->zoom(), 1.25);
    // The page is drawn again at the new size, at whole dots to the inch.
    QVERIFY(qAbs(find<QLabel>("ImagePage")->size().width() - actual.width() * 1.25) <= 1);
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(m_window->zoom(), 0.8);
    QVERIFY(!m_window->fitsPages());
    find<QPushButton>("ButtonFit")->click();
    QVERIFY(m_window->fitsPages());
    const QSize fitted = find<QLabel>("ImagePage")->size();
    const QSize room = find<QWidget>("ScrollPages")->size();
    QVERIFY2(fitted.width() <= room.width() && fitted.height() <= room.height(),
             qPrintable(QStringLiteral("%1x%2").arg(fitted.width()).arg(fitted.height())));
}

void AlbumWindowTest::printsThroughThePrintDialog()
{
    openObject();
    const QString pdf = m_dir->filePath(QStringLiteral("printed.pdf"));
    m_dialogs->printAnswers.push_back(cancel());
    QTest::keyClick(m_window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(!QFileInfo::exists(pdf));

    m_dialogs->printAnswers.push_back(printToPdf(pdf));
    find<QPushButton>("ButtonPrint")->click();
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    const QList<QSizeF> sizes = readPageSizes(pdf);
    QCOMPARE(sizes.size(), m_window->pages()->count());
    // The summary lies on A4 turned landscape.
    QVERIFY(sizes.first().width() > sizes.first().height());
    QVERIFY(readPdfText(pdf).contains(utf8("Ведомость расчётов")));
}

void AlbumWindowTest::exportsThePdfAndAFailedExportWritesNothing()
{
    writeBytes(object("zorvik-object.txt"), kCard);
    openObject();
    // What the user types on the card goes on the album at once.
    QLineEdit* checker = find<QLineEdit>("EditCheckedBy");
    type(checker, utf8("Сидоров"));

    const QString pdf = m_dir->filePath(QStringLiteral("album.pdf"));
    m_chooser->files.push_back(pdf);
    QTest::keyClick(m_window.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    QCOMPARE(m_chooser->proposals.value(0), object("object.pdf"));
    QCOMPARE(readPdfPages(pdf).count, m_window->pages()->count());
    const QString text = readPdfText(pdf);
    QVERIFY(text.contains(utf8("Сидоров")));
    QVERIFY(text.contains(utf8("ОВ-12")));

    // Into a folder that does not exist: the error, and no file anywhere; over
    // the old album, a cancelled dialog leaves it as it was.
    const QByteArray before = readBytes(pdf);
    m_chooser->files.push_back(m_dir->filePath(QStringLiteral("gone/album.pdf")));
    find<QPushButton>("ButtonExport")->click();
    QCOMPARE(m_messages->boxes.size(), 1);
    QCOMPARE(m_messages->boxes[0].kind, Kind::Error);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("gone"))));
    m_chooser->files.push_back(std::nullopt);
    find<QPushButton>("ButtonExport")->click();
    QCOMPARE(readBytes(pdf), before);
}

void AlbumWindowTest::everyControlIsReachedAndNamed()
{
    openObject();
    // Tab from the first control visits every control that takes the keyboard,
    // and each says to a screen reader what it is.
    QWidget* first = find<QPushButton>("ButtonFolder");
    first->setFocus();
    QSet<QString> visited;
    for (int i = 0; i < 40; ++i) {
        QWidget* current = QApplication::focusWidget();
        QVERIFY(current);
        if (i > 0 && current == first)
            break;
        visited << current->objectName();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(current);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(current->objectName()));
        QTest::keyClick(current, Qt::Key_Tab);
    }
    for (const char* name : {"ButtonFolder", "EditFolder", "EditObject", "EditCode", "EditMadeBy", "EditCheckedBy",
                             "EditDate", "ButtonSaveCard", "ListProjects", "CheckNotes", "ButtonPrint", "ButtonExport",
                             "ButtonClose", "ButtonNextPage", "ButtonFit", "ButtonActualSize", "ScrollPages"})
        QVERIFY2(visited.contains(QString::fromLatin1(name)), name);
    // Buttons with keys name them.
    QVERIFY(find<QPushButton>("ButtonPrint")->accessibleDescription().contains(QStringLiteral("Ctrl+P")));
    QVERIFY(find<QPushButton>("ButtonClose")->accessibleDescription().contains(QStringLiteral("Esc")));
}

QTEST_MAIN(AlbumWindowTest)
#include "AlbumWindowTest.moc"
