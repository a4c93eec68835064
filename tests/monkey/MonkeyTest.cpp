// Both windows driven by a user who does anything: a seeded random sequence of
// clicks, keys, typing, focus changes, opens, saves, prints and preview moves,
// with the windows' invariants checked after every action.
//
//   ZORVIK_MONKEY_SEED=<n>     the first seed (default 1)
//   ZORVIK_MONKEY_SEEDS=<n>    how many seeds from the first one (default 1)
//   ZORVIK_MONKEY_ACTIONS=<n>  actions per seed (default: the CI's share)
//   ZORVIK_MONKEY_KEEP_GOING=1 go on after a failing seed
//   ZORVIK_MONKEY_VERBOSE=1    print every seed's actions
//
// A failure prints its seed and every action of that seed; the same seed and
// number of actions run the same actions again.

#include "MainWindow.h"
#include "ModalDialogWatchdog.h"
#include "PreviewWindow.h"
#include "ProjectData.h"
#include "QtMessageSink.h"
#include "ScriptedPrintDialogs.h"
#include "SheetBitmapExport.h"
#include "TestSeams.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <atomic>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

using zorvik::InputField;
using zorvik::kFieldRules;

// Plays a seeded random user against a main window and a preview window living in this process. A
// run draws weighted actions from one random generator; dialogs the program opens meanwhile are
// answered by callbacks that draw from the same generator and note what was asked. After an action
// the posted events are flushed, the program is restarted if its window has gone, and the state is
// compared with what the action should have left. The actions go to one global report, which the
// signal handler, the hang thread and the failure path print. The order of draws is part of a
// seed's meaning, so an added, removed or reordered draw changes what follows.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

// Actions per seed when the environment names none: what CI runs.
constexpr int kCiActions = 1500;

// What a crash, a sanitizer report or a hang prints: the seed and the actions so
// far. Kept as one string that is only appended to, so a signal handler can
// write it out.
std::string g_report;
// When the current action began, in steady-clock milliseconds, or -1 between actions. The test's
// thread writes it and the HangWatch thread reads it, hence the atomic.
std::atomic<long long> g_actionStartedMs{-1};
std::atomic<bool> g_running{false};

// What the runs did, for the summary at the end.
struct Tally {
    long long actions = 0;
    long long messageBoxes = 0;
    long long errorBoxes = 0;
    long long resultPages = 0;
    long long opens = 0;
    long long savesReopened = 0;
    long long savesRefused = 0;
    long long printsToPdf = 0;
    long long restarts = 0;
};
// Shared by the seeds of one runSeeds call, which sets it back to zero at its start.
Tally g_tally;

// The steady clock does not jump when the system time is set, so a difference of two readings is a
// real duration.
long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Uses ::write on the raw descriptor instead of stdio, because it also runs inside a signal
// handler, where stdio's locks and buffers may be in any state. The results are dropped: there is
// nowhere left to report a failed write.
void writeReport()
{
    const char header[] =
        "\n==== monkey: the run that failed (rerun with ZORVIK_MONKEY_SEED and ZORVIK_MONKEY_ACTIONS)\n";
    // One less than the array's size, which counts the closing NUL.
    [[maybe_unused]] auto ignored = ::write(STDERR_FILENO, header, sizeof header - 1);
    ignored = ::write(STDERR_FILENO, g_report.data(), g_report.size());
}

// Windows has no bus error.
constexpr int kFatalSignals[] = {SIGSEGV, SIGFPE, SIGILL, SIGABRT,
#ifdef SIGBUS
                                 SIGBUS
#endif
};

// Prints the report, then lets the process die of the same signal, so that whoever started the
// test still sees the real cause. The default action has to be restored before the raise, or the
// raise would come back here.
void onFatalSignal(int signal)
{
    writeReport();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// An unset or empty variable gives the fallback. A text without a leading number gives 0, as atoi
// does, not the fallback.
int envInt(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The longest an action may take. run() fails an action that ended later than this; HangWatch
// aborts one still running after twice this time.
int actionSeconds()
{
    return envInt("ZORVIK_MONKEY_ACTION_SECONDS", 10);
}

// Keeps a log entry on one line and short. The cut comes before the newlines are escaped, so the
// result can exceed 40 characters, and the count is that of the whole text: 1000 nines are logged
// as 40 nines and "…(1000 chars)".
QString shortened(const QString& text)
{
    QString shown = text.left(40);
    shown.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
    if (text.size() > 40)
        shown += QStringLiteral("…(%1 chars)").arg(text.size());
    return shown;
}

// The fifteen significant digits a field shows, read independently of the
// program's own number form.
QByteArray digits15(double value)
{
    char text[64];
    // One digit before the point and fourteen after it make fifteen: 0.1 gives
    // "1.00000000000000e-01". The test for 0 turns -0.0 into 0.0, so that a sign on zero does not
    // count as a difference.
    std::snprintf(text, sizeof text, "%.14e", value == 0 ? 0.0 : value);
    return text;
}

// Key presses for each character; those beyond ASCII come as the text of a key
// the keyboard does not name, as from an input method.
void typeKeys(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // A character beyond the basic plane is two UTF-16 units and must arrive as one key's
        // text. "😀" has size 2: at i = 0 the length is 2, one event is sent, and i moves on by the
        // extra unit so that the low surrogate is not sent alone.
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// The offscreen platform's remarks on every new window and every raise().
QtMessageHandler g_previousHandler = nullptr;

// Drops only messages with this beginning; the rest go to the handler that was in place before,
// which initTestCase must have stored in g_previousHandler.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        g_previousHandler(type, context, message);
}

// A file chooser that answers each dialog with what the monkey drew.
class DrawnFileChooser : public zorvik::FileChooser {
public:
    // Both functions have to be set before the program can ask for a file; the Monkey's
    // constructor does it before a window exists. Calling an empty std::function would throw
    // std::bad_function_call.
    std::function<std::optional<QString>()> open;
    std::function<std::optional<QString>()> save;

    std::optional<QString> chooseFileToOpen() override { return open(); }
    std::optional<QString> chooseFileToSave() override { return save(); }
};

// Printer dialogs that answer with what the monkey drew.
class DrawnPrintDialogs : public zorvik::PrintDialogs {
public:
    std::function<ScriptedPrintDialogs::Answer()> print;
    std::function<ScriptedPrintDialogs::Answer()> setup;

    // Two calls: the first draws and logs the answer at the moment the dialog is asked for, the
    // second applies that answer to the printer.
    bool runPrintDialog(QPrinter& printer) override { return print()(printer); }
    bool runPrinterSetupDialog(QPrinter& printer) override { return setup()(printer); }
};

// An export dialog that answers with what the monkey drew.
class DrawnExportChooser : public zorvik::ExportChooser {
public:
    std::function<std::optional<zorvik::ExportDialogChoice>()> choose;

    // The proposed start is ignored; the drawn choice does not depend on it.
    std::optional<zorvik::ExportDialogChoice> chooseExportFile(const zorvik::ExportDialogStart&) override
    {
        return choose();
    }
};

// A chooser that answers one open with one name, for the re-open of a save.
class OneFileChooser : public zorvik::FileChooser {
public:
    explicit OneFileChooser(QString path) : m_path(std::move(path)) {}
    std::optional<QString> chooseFileToOpen() override { return m_path; }
    // Reads as Cancel, so a re-open cannot write a file through this chooser.
    std::optional<QString> chooseFileToSave() override { return std::nullopt; }

private:
    QString m_path;
};

// One seed's user together with the program it drives. The constructor wires the dialogs to the
// draw functions and lays out the files; run() starts the windows. The windows are declared after
// the watchdog, the message sink and the choosers they are given, so those outlive them.
class Monkey {
public:
    Monkey(quint64 seed, const QString& folder) : m_seed(seed), m_random(seed), m_folder(folder)
    {
        // Message boxes are modal and would block the action that raised them; the watchdog
        // answers them, and checkInvariants looks at them afterwards.
        m_watchdog.answerEveryMessageBox();
        m_files.open = [this] { return drawFileToOpen(); };
        m_files.save = [this] { return drawFileToSave(); };
        m_dialogs.print = [this] { return drawPrintAnswer(); };
        m_dialogs.setup = [this] { return drawSetupAnswer(); };
        m_exports.choose = [this] { return drawExportAnswer(); };
        prepareFolder();
    }
    // Takes the windows down explicitly, so that their deferred deletions run while the choosers
    // and the message sink still exist.
    ~Monkey() { stopProgram(); }

    // Runs the actions; on the first broken invariant returns its description.
    QString run(int actions);

private:
    using Action = void (Monkey::*)();

    // A number from 0 to n - 1. n must not be 0, so callers with a possibly empty range pass at
    // least 1. The plain remainder is used instead of a standard distribution, whose algorithm
    // differs between library implementations; the generator's own sequence is fixed by the
    // standard.
    std::size_t draw(std::size_t n) { return static_cast<std::size_t>(m_random() % n); }
    // True for the draws 0 to percent - 1: chance(30) holds for 0 to 29. It takes one number from
    // the generator whatever the outcome.
    bool chance(int percent) { return draw(100) < static_cast<std::size_t>(percent); }
    template <typename T>
    const T& pick(const QList<T>& items)
    {
        // The list must not be empty: its size is the divisor in draw().
        return items[static_cast<qsizetype>(draw(items.size()))];
    }
    void log(const QString& what);

    void prepareFolder();
    void startProgram();
    void stopProgram();
    QList<QWidget*> visibleTopLevels() const;
    // The program's windows that are shown, always in the same order: the
    // application keeps its top-level windows in a set whose order follows
    // their addresses, which would make a seed draw other controls in other runs.
    QList<QWidget*> shownWindows() const;
    // The buttons a user could click now, with or without the two "ВЫХОД".
    QList<QAbstractButton*> clickableButtons(bool withQuit) const;
    // Gives null for a name the main window does not have. The helpers below use the result
    // unchecked, so renaming one of these widgets in the program means renaming it here.
    QWidget* find(const char* name) const { return m_mainWindow->findChild<QWidget*>(QString::fromLatin1(name)); }
    bool riserChecked() const { return static_cast<QRadioButton*>(find("RadioButton1"))->isChecked(); }
    bool sectionChecked() const { return static_cast<QRadioButton*>(find("RadioButton2"))->isChecked(); }
    int page() const { return static_cast<QStackedWidget*>(find("PageControl1"))->currentIndex(); }

    // The actions.
    void clickAnyButton();
    void clickNamed(const char* name);
    void goForward() { clickNamed("Button_Go"); }
    void goBack() { clickNamed("Button_Back"); }
    void save() { clickNamed("SpeedButton6"); }
    // With the preview hidden this clicks the same main-window button that moveThePreview uses to
    // get a preview.
    void print() { m_preview->isVisible() ? clickPreview("ButtonPrint") : clickNamed("SpeedButton5"); }
    void clickPreview(const char* name);
    void switchMode() { clickNamed(chance(50) ? "RadioButton1" : "RadioButton2"); }
    void typeIntoAnEdit();
    void typeGoodValues();
    void pressAKey();
    void moveFocus();
    void moveThePreview();
    void closeAWindow();
    void minimizeAndRestore();
    void doubleClickAButton();

    QString drawText(const zorvik::FieldRule& rule);
    std::optional<QString> drawFileToOpen();
    std::optional<QString> drawFileToSave();
    ScriptedPrintDialogs::Answer drawPrintAnswer();
    ScriptedPrintDialogs::Answer drawSetupAnswer();
    std::optional<zorvik::ExportDialogChoice> drawExportAnswer();

    QString checkInvariants(int before, bool riserBefore, bool sectionBefore);
    QString checkReopen(const QString& path);

    quint64 m_seed;
    std::mt19937_64 m_random;
    QString m_folder;
    QStringList m_openCorpus;
    QStringList m_saved;
    int m_actionNumber = 0;

    ModalDialogWatchdog m_watchdog;
    zorvik::QtMessageSink m_messages;
    DrawnFileChooser m_files;
    DrawnPrintDialogs m_dialogs;
    DrawnExportChooser m_exports;
    std::unique_ptr<zorvik::MainWindow> m_mainWindow;
    std::unique_ptr<zorvik::PreviewWindow> m_preview;

    // What the current action asked of the seams.
    std::optional<QString> m_savedTo;
    // Set by the drawn answers while an action runs and cleared by run() before the next one. An
    // empty value means that no file was asked for or that the dialog was cancelled.
    std::optional<QString> m_printedTo;
    // The section-length row as the last passed system page left it.
    bool m_sectionRowShown = true;
};

// Callers log before they act, so that a crash or hang inside the action finds it already in the
// report. What dialogs and boxes add during the same action carries the same number.
void Monkey::log(const QString& what)
{
    g_report += QStringLiteral("  %1: %2\n").arg(m_actionNumber).arg(what).toStdString();
}

// Builds the files the dialogs can name: good examples, cut ones, the fuzzers' inputs and paths
// that cannot be opened. An open picks by index from this list, so a changed example length or an
// added corpus file makes the same seed open other files.
void Monkey::prepareFolder()
{
    QDir folder(m_folder);
    folder.mkpath(QStringLiteral("saves"));
    folder.mkpath(QStringLiteral("a folder.zv"));
    folder.mkpath(QStringLiteral("saves/blocked.bmp")); // the bitmap of blocked.zv cannot be written
    // A plain file under this name makes a path such as "regular/p.zv" fail because its parent is
    // no folder, which is another failure than a missing folder.
    QFile regular(folder.filePath(QStringLiteral("regular")));
    regular.open(QIODevice::WriteOnly);
    regular.write("not a folder");
    regular.close();

    const QDir source(QStringLiteral(ZORVIK_SOURCE_DIR));
    for (const char* example : {"examples/riser.zv", "examples/section.zv"}) {
        const QString path = source.filePath(QString::fromLatin1(example));
        m_openCorpus << path;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        // Every cut of the examples: a save that never finished.
        for (qsizetype length = 0; length < bytes.size(); length += 3) {
            // The list's size is in the name because it grows with each cut: the first example
            // gives cut-1-0, cut-2-3, cut-3-6, and the second goes on from there, so no cut
            // overwrites another. The lengths go up in steps of three bytes, starting from an
            // empty file.
            const QString cut = folder.filePath(QStringLiteral("cut-%1-%2.zv").arg(m_openCorpus.size()).arg(length));
            QFile out(cut);
            out.open(QIODevice::WriteOnly);
            out.write(bytes.left(length));
            m_openCorpus << cut;
        }
    }
    for (const char* corpus : {"fuzz/corpus/fuzz_project_file", "fuzz/corpus/fuzz_number_text"}) {
        const QDir dir(source.filePath(QString::fromLatin1(corpus)));
        // Sorted by name, because the order a file system lists a folder in may differ between
        // machines and the draw goes by position.
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
            m_openCorpus << dir.filePath(name);
    }
    m_openCorpus << folder.filePath(QStringLiteral("missing.zv")) << folder.filePath(QStringLiteral("a folder.zv"))
                 << folder.filePath(QStringLiteral("regular/inside.zv"));
}

void Monkey::startProgram()
{
    // The old windows must be gone first: checkInvariants accepts exactly one main window and at
    // most one preview, shown or not.
    stopProgram();
    m_mainWindow = std::make_unique<zorvik::MainWindow>(m_messages, m_files);
    m_preview = std::make_unique<zorvik::PreviewWindow>(m_messages, m_dialogs);
    m_preview->setExportChooser(m_exports);
    m_mainWindow->setPreviewWindow(*m_preview);
    m_mainWindow->show();
    QApplication::setActiveWindow(m_mainWindow.get());
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop until this edit exists, so that parts of the window made from events are
    // there before the first action. After ten seconds it goes on without the edit instead of
    // blocking the run.
    while (!m_mainWindow->findChild<QLineEdit*>(QStringLiteral("EditX7")) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // A new window is expected to start with the row shown; an expectation left over from the
    // previous window would be wrong here.
    m_sectionRowShown = true;
}

void Monkey::stopProgram()
{
    m_preview.reset();
    m_mainWindow.reset();
    // Deletions asked for with deleteLater wait for an event loop. Running them now keeps widgets
    // of the old program out of the top-level windows that checkInvariants counts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Takes in windows that are neither of the two known ones, which is how checkInvariants finds one
// left open. The order is not stable, so nothing may be drawn from this list.
QList<QWidget*> Monkey::visibleTopLevels() const
{
    QList<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            shown << widget;
    return shown;
}

void Monkey::clickNamed(const char* name)
{
    auto* button = m_mainWindow->findChild<QAbstractButton*>(QString::fromLatin1(name));
    // A user cannot click what is hidden or disabled, so the action becomes a click on some other
    // button. Go on the result page, for instance, turns into clickAnyButton, which therefore
    // happens more often than its weight says.
    if (!button || !button->isVisible() || !button->isEnabled()) {
        clickAnyButton();
        return;
    }
    log(QStringLiteral("click %1").arg(QString::fromLatin1(name)));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

QList<QWidget*> Monkey::shownWindows() const
{
    QList<QWidget*> shown;
    // Main window first, then the preview. Both must exist, so this may only be called between
    // startProgram and stopProgram.
    for (QWidget* window : {static_cast<QWidget*>(m_mainWindow.get()), static_cast<QWidget*>(m_preview.get())})
        if (window->isVisible())
            shown << window;
    return shown;
}

QList<QAbstractButton*> Monkey::clickableButtons(bool withQuit) const
{
    QList<QAbstractButton*> buttons;
    for (QWidget* window : shownWindows())
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() &&
                (withQuit || (button->objectName() != QLatin1String("SpeedButton3") &&
                              button->objectName() != QLatin1String("SpeedButton4"))))
                buttons << button;
    return buttons;
}

// Does not look whether the button can be seen; print() calls it only while the preview is
// visible.
void Monkey::clickPreview(const char* name)
{
    auto* button = m_preview->findChild<QAbstractButton*>(QString::fromLatin1(name));
    log(QStringLiteral("click %1 of the preview").arg(QString::fromLatin1(name)));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void Monkey::clickAnyButton()
{
    // "ВЫХОД" ends the run of the program; taken at every chance it would leave
    // little time for the pages after the start page.
    const QList<QAbstractButton*> buttons = clickableButtons(chance(10));
    if (buttons.isEmpty()) {
        log(QStringLiteral("no button to click"));
        return;
    }
    QAbstractButton* button = pick(buttons);
    // A point from 0 to width - 1 and 0 to height - 1, so edges and corners are hit too. The lower
    // bound of 1 keeps draw() from dividing by zero for a button without a size.
    const QPoint at(static_cast<int>(draw(std::max(1, button->width()))),
                    static_cast<int>(draw(std::max(1, button->height()))));
    log(QStringLiteral("click %1 at %2,%3").arg(button->objectName()).arg(at.x()).arg(at.y()));
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// Text for one field, good in two cases out of nine and otherwise at a bound, malformed, huge or
// in another script. Whether the program accepts it is not checked here; the invariants only ask
// that the windows stay consistent.
QString Monkey::drawText(const zorvik::FieldRule& rule)
{
    // Drawn for each text, also in the cases that take a fixed string and ignore it.
    const bool comma = chance(30);
    const auto number = [comma](double value, int precision, char form = 'g') {
        QString text = QString::number(value, form, precision);
        if (comma)
            text.replace(u'.', u',');
        return text;
    };
    switch (draw(9)) {
    case 0:
    case 1: { // a good value
        // One of 10001 evenly spaced values, both bounds included: for the range 0 to 10 a draw of
        // 2500 gives 2.5. Rounding to few decimals can still leave the range: a minimum of 0.04
        // written with one decimal is "0.0".
        const double value = rule.minimum + (rule.maximum - rule.minimum) * static_cast<double>(draw(10001)) / 10000;
        return number(value, static_cast<int>(draw(6)) + 1, 'f');
    }
    case 2: { // the bounds and their neighbours
        const QList<double> edges = {rule.minimum,
                                     rule.maximum,
                                     std::nextafter(rule.minimum, -DBL_MAX),
                                     std::nextafter(rule.maximum, DBL_MAX),
                                     rule.minimum - 0.001,
                                     rule.maximum + 0.001,
                                     rule.minimum - 1,
                                     rule.maximum + 1};
        // Seventeen significant digits tell any two doubles apart. The next double above 1 is
        // written 1.0000000000000002 here; with fifteen digits it would be "1" and the neighbours
        // would fall together with the bound.
        return number(pick(edges), 17);
    }
    case 3: {
        // Exponents at and past the ends of the double range. 1e400 overflows a double and 1e-400
        // vanishes to 0, while 4.9e-324 and 1.7976931348623157e308 are its smallest and largest
        // positive values.
        static const QStringList exponents = {"1e3",
                                              "1.5E-2",
                                              "2e+1",
                                              "1e5200",
                                              "-1e5200",
                                              "1e400",
                                              "1e308",
                                              "1e306",
                                              "1e-400",
                                              "1e4933",
                                              "4.9e-324",
                                              "1E305",
                                              "1e-320",
                                              "1,5e1",
                                              "9.99999999999999e304",
                                              "1.7976931348623157e308",
                                              "-1.797693134862316e305"};
        return pick(exponents);
    }
    case 4: {
        static const QStringList signs = {"+5", "-5", "--5", "+-1", "-0", "+0", "-", "+", "-0.0", "-1e5200"};
        return pick(signs);
    }
    case 5: {
        static const QStringList blanks = {"", " ", "  3", "3 ", "\t3", " 1 0", " -2", "  "};
        return pick(blanks);
    }
    case 6: {
        // Some of these are numbers to C's strtod, which reads "0x10", "inf" and "nan", or stops
        // after the "1" of "1a"; the others lack a digit, an exponent or have a separator too
        // many.
        static const QStringList letters = {"abc", "1a", "0x10", "inf", "nan", "INF", "NaN", "1,2,3", "1.2.3", "1..",
                                            ".",   ",",  "e5",   "1e",  "1e+", "1e-", "5.",  ".5",    ",5",    "1 e5"};
        return pick(letters);
    }
    case 7: { // very long
        // From 1000 to 40999 characters, always more than typeIntoAnEdit types key by key, so
        // these are pasted.
        const int length = 1000 + static_cast<int>(draw(40000));
        switch (draw(4)) {
        case 0: return QString(length, u'9');
        // A long text with a small value: for length 1000 it is 1 with a thousand zeros and
        // "e-1000", which is exactly 1, although the digits alone are far beyond a double.
        case 1: return QStringLiteral("0.") + QString(length, u'0') + QStringLiteral("1");
        case 2: return QStringLiteral("1") + QString(length, u'0') + QStringLiteral("e-") + QString::number(length);
        default: return QString(length, u'я');
        }
    }
    default: {
        // Besides letters there are digits of other scripts, which a Unicode digit test accepts
        // and an ASCII one does not, and a character of two UTF-16 units for typeKeys.
        static const QStringList cyrillic = {"три", "３",          "١٢", "3,5 м", "Ё",     "пять",
                                             "1е5", "0,15 мм/м°C", "😀",  "２０",  "1 000", "١"};
        return pick(cyrillic);
    }
    }
}

void Monkey::typeIntoAnEdit()
{
    QList<QLineEdit*> edits;
    for (QLineEdit* edit : m_mainWindow->findChildren<QLineEdit*>())
        if (edit->isVisible())
            edits << edit;
    if (edits.isEmpty()) {
        clickAnyButton();
        return;
    }
    QLineEdit* edit = pick(edits);
    // The rule gives drawText its bounds and is found by the edit's object name. A line edit added
    // to the main window needs an entry in kFieldRules under that name, because the result is used
    // directly.
    const auto rule = std::find_if(kFieldRules.begin(), kFieldRules.end(), [edit](const zorvik::FieldRule& r) {
        return edit->objectName() == QLatin1String(r.edit);
    });
    const QString text = drawText(*rule);
    edit->setFocus(Qt::MouseFocusReason);
    // Typing costs at least one event per character, which for tens of thousands of characters
    // would eat into the action's time limit. Long texts are therefore always pasted, short ones
    // in about three cases of ten.
    if (text.size() <= 24 && chance(70)) {
        const bool replace = chance(70);
        log(QStringLiteral("type \"%1\" into %2%3")
                .arg(shortened(text), edit->objectName(), replace ? QString() : QStringLiteral(" after its text")));
        // With the old text selected the first key replaces it; after End the new text is
        // appended, which makes mixtures such as "12" followed by "e5". An empty text sends no
        // key, so the old one stays.
        if (replace)
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(edit, Qt::Key_End);
        typeKeys(edit, text);
    } else {
        log(QStringLiteral("paste \"%1\" into %2").arg(shortened(text), edit->objectName()));
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
}

// Good values in every visible edit, so that the random walk reaches the result
// page, its saves and its prints often enough.
void Monkey::typeGoodValues()
{
    log(QStringLiteral("type good values into the visible edits"));
    for (const zorvik::FieldRule& rule : kFieldRules) {
        auto* edit = m_mainWindow->findChild<QLineEdit*>(QString::fromLatin1(rule.edit));
        // An edit that is not shown is skipped before the draw, so the number of draws depends on
        // the page.
        if (!edit || !edit->isVisible())
            continue;
        const double value = rule.minimum + (rule.maximum - rule.minimum) * static_cast<double>(draw(1001)) / 1000;
        // Sets the text without key events, so QLineEdit emits textChanged but not textEdited; the
        // handling of keys is left to typeIntoAnEdit.
        edit->setText(QString::number(value, 'g', 6));
    }
}

void Monkey::pressAKey()
{
    static const QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Return, {}},
        {Qt::Key_Enter, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Right, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_F4, Qt::AltModifier},
    };
    const auto& [key, modifiers] = pick(keys);
    QWidget* target = QApplication::focusWidget();
    // Without a visible focus widget the key goes to the active window, and failing that to the
    // main window, so there is always a target.
    if (!target || !target->isVisible())
        target = QApplication::activeWindow() ? QApplication::activeWindow() : m_mainWindow.get();
    log(QStringLiteral("key %1 to %2")
            .arg(QKeySequence(QKeyCombination(modifiers, key)).toString(), target->objectName()));
    QTest::keyClick(target, key, modifiers);
}

void Monkey::moveFocus()
{
    QList<QWidget*> focusable;
    for (QWidget* window : shownWindows()) {
        // The windows themselves are in the list; drawing one activates it instead of giving it
        // the focus. The list is not empty, since run() restarts a program whose main window has
        // gone.
        focusable << window;
        for (QWidget* widget : window->findChildren<QWidget*>())
            if (widget->isVisible() && widget->focusPolicy() != Qt::NoFocus)
                focusable << widget;
    }
    QWidget* widget = pick(focusable);
    log(QStringLiteral("focus %1").arg(widget->objectName()));
    if (widget->isWindow())
        QApplication::setActiveWindow(widget);
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void Monkey::moveThePreview()
{
    if (!m_preview->isVisible()) {
        clickNamed("SpeedButton5");
        return;
    }
    auto* area = m_preview->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    switch (draw(4)) {
    case 3: {
        // From four notches one way to four the other, -480 to 480 in Qt's unit of 120 per notch.
        // The draw 4 gives 0, a wheel event that moves nothing.
        const int delta = (static_cast<int>(draw(9)) - 4) * 120;
        const bool sideways = chance(30);
        log(QStringLiteral("wheel %1 by %2 over the sheet")
                .arg(sideways ? QStringLiteral("sideways") : QString())
                .arg(delta));
        QWidget* viewport = area->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // A sideways turn carries its movement in x and has Shift held, an upright one carries it
        // in y.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), sideways ? QPoint(delta, 0) : QPoint(0, delta),
                          Qt::NoButton, sideways ? Qt::ShiftModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        break;
    }
    case 0: {
        // Starts at 1x1, far below a useful size, to reach the layouts where the sheet's area has
        // hardly any room; Qt still applies the window's minimum size.
        const QSize size(1 + static_cast<int>(draw(2000)), 1 + static_cast<int>(draw(1600)));
        log(QStringLiteral("resize the preview to %1x%2").arg(size.width()).arg(size.height()));
        m_preview->resize(size);
        break;
    }
    case 1: {
        QScrollBar* bar = chance(50) ? area->horizontalScrollBar() : area->verticalScrollBar();
        // A hidden bar takes no clicks from a user. The default case below sets a bar's value even
        // when it is hidden, where the maximum is usually 0.
        if (!bar->isVisible()) {
            log(QStringLiteral("no scroll bar to click"));
            break;
        }
        const QPoint at(static_cast<int>(draw(std::max(1, bar->width()))),
                        static_cast<int>(draw(std::max(1, bar->height()))));
        log(QStringLiteral("click the %1 scroll bar at %2,%3")
                .arg(bar->orientation() == Qt::Horizontal ? QStringLiteral("horizontal") : QStringLiteral("vertical"))
                .arg(at.x())
                .arg(at.y()));
        QTest::mouseClick(bar, Qt::LeftButton, {}, at);
        break;
    }
    default: {
        QScrollBar* bar = chance(50) ? area->horizontalScrollBar() : area->verticalScrollBar();
        // One more than the maximum is the divisor, so that the far end itself can be drawn: a
        // maximum of 300 gives 0 to 300.
        const int value = static_cast<int>(draw(static_cast<std::size_t>(std::max(1, bar->maximum() + 1))));
        log(QStringLiteral("drag a scroll bar to %1").arg(value));
        bar->setValue(value);
        break;
    }
    }
}

void Monkey::closeAWindow()
{
    // With the preview shown it is closed in 80 cases of 100, the main window in 2 (a tenth of the
    // other 20), and the remaining 18 click some button. Closing the main window makes run() start
    // the program again.
    if (m_preview->isVisible() && chance(80)) {
        log(QStringLiteral("close the preview with its title bar"));
        m_preview->close();
    } else if (chance(10)) {
        log(QStringLiteral("close the main window with its title bar"));
        m_mainWindow->close();
    } else {
        clickAnyButton();
    }
}

void Monkey::minimizeAndRestore()
{
    QWidget* window = m_preview->isVisible() && chance(50) ? static_cast<QWidget*>(m_preview.get())
                                                           : static_cast<QWidget*>(m_mainWindow.get());
    const bool maximize = window == m_preview.get() && chance(50);
    log(QStringLiteral("%1 %2, then restore it")
            .arg(maximize ? QStringLiteral("maximize") : QStringLiteral("minimize"), window->objectName()));
    if (maximize)
        window->showMaximized();
    else
        window->showMinimized();
    // Lets the windows handle the first change of state before the second one; without it both
    // could be handled as one.
    QCoreApplication::processEvents();
    window->showNormal();
}

void Monkey::doubleClickAButton()
{
    // Without the quit buttons: the first click would already end the program, and the second
    // would go to a window on its way out.
    const QList<QAbstractButton*> buttons = clickableButtons(false);
    if (buttons.isEmpty())
        return;
    QAbstractButton* button = pick(buttons);
    log(QStringLiteral("double-click %1").arg(button->objectName()));
    // A double click is a press, a release, a double-click press and a release.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(button, Qt::LeftButton);
}

// Called from inside the program while it opens a project. Cancel comes in 5 % of the cases; once
// something has been saved, an earlier save comes in 28.5 % (30 % of the rest) and the corpus in
// the remaining 66.5 %.
std::optional<QString> Monkey::drawFileToOpen()
{
    std::optional<QString> answer;
    if (chance(5))
        answer = std::nullopt;
    else if (!m_saved.isEmpty() && chance(30))
        answer = pick(m_saved);
    else
        answer = pick(m_openCorpus);
    // Counts dialogs answered, the cancelled ones included.
    ++g_tally.opens;
    log(QStringLiteral("  open dialog answers %1").arg(answer ? *answer : QStringLiteral("Cancel")));
    return answer;
}

// Half the draws name a place that cannot take the project or its bitmap, one in ten cancels, and
// the last four in ten give a usable name. For a bad name the program must show a message box:
// without one, checkInvariants takes the save as done and tries to open it.
std::optional<QString> Monkey::drawFileToSave()
{
    const QDir folder(m_folder);
    std::optional<QString> answer;
    switch (draw(10)) {
    case 0: answer = std::nullopt; break;
    case 1: answer = folder.filePath(QStringLiteral("regular/p.zv")); break; // a folder that is a file
    case 2: answer = folder.filePath(QStringLiteral("a folder.zv")); break;  // a name that is a folder
    case 3: answer = folder.filePath(QStringLiteral("no such folder/p.zv")); break;
    case 4: answer = folder.filePath(QStringLiteral("saves/blocked.zv")); break;
    case 5: answer = folder.filePath(QStringLiteral("saves/")); break;
    default:
        // Few names on purpose of overlap: five here and three below, so later saves overwrite
        // earlier ones and a re-open must find the newest content.
        answer = folder.filePath(QStringLiteral("saves/p%1.ZV").arg(draw(5)));
        if (chance(30))
            answer = folder.filePath(QStringLiteral("saves/проект %1.zv").arg(draw(3)));
        break;
    }
    log(QStringLiteral("  save dialog answers %1").arg(answer ? *answer : QStringLiteral("Cancel")));
    // Remembered for checkInvariants, which decides after the action whether the save went
    // through. For Cancel it is empty and nothing is checked.
    m_savedTo = answer;
    return answer;
}

std::optional<zorvik::ExportDialogChoice> Monkey::drawExportAnswer()
{
    const QDir folder(m_folder);
    std::optional<zorvik::ExportDialogChoice> answer;
    // Drawn before the outcome is known, so a cancelled dialog uses up as many numbers as an
    // answered one. The path has no extension; the filter's index from 0 to 3 goes with it.
    const int filter = draw(4);
    switch (draw(6)) {
    case 0: answer = std::nullopt; break;
    case 1: answer = zorvik::ExportDialogChoice{folder.filePath(QStringLiteral("no such folder/sheet")), filter}; break;
    case 2: answer = zorvik::ExportDialogChoice{folder.filePath(QStringLiteral("regular/sheet")), filter}; break;
    default: answer = zorvik::ExportDialogChoice{folder.filePath(QStringLiteral("чертёж")), filter}; break;
    }
    log(QStringLiteral("  export dialog answers %1")
            .arg(answer ? answer->path + QStringLiteral(" filter %1").arg(answer->filter) : QStringLiteral("Cancel")));
    return answer;
}

ScriptedPrintDialogs::Answer Monkey::drawPrintAnswer()
{
    if (chance(30)) {
        log(QStringLiteral("  print dialog: Cancel"));
        return cancel();
    }
    const QString path = QDir(m_folder).filePath(QStringLiteral("print.pdf"));
    // The same file is used for each print. Removing the last one first means that the size check
    // in checkInvariants can only see what this print wrote.
    QFile::remove(path);
    log(QStringLiteral("  print dialog: to %1").arg(path));
    m_printedTo = path;
    return printToPdf(path);
}

ScriptedPrintDialogs::Answer Monkey::drawSetupAnswer()
{
    if (chance(30)) {
        log(QStringLiteral("  printer setup: Cancel"));
        return cancel();
    }
    static const QList<QPageSize::PageSizeId> papers = {QPageSize::A4, QPageSize::A3, QPageSize::Letter, QPageSize::A5};
    const QPageSize::PageSizeId paper = pick(papers);
    const auto orientation = chance(50) ? QPageLayout::Portrait : QPageLayout::Landscape;
    log(QStringLiteral("  printer setup: paper %1, %2")
            .arg(QPageSize::name(paper))
            .arg(orientation == QPageLayout::Portrait ? QStringLiteral("portrait") : QStringLiteral("landscape")));
    return choosePaper(paper, orientation);
}

// Opens the saved file in a second main window and compares it with the data of the first. It may
// only run after checkInvariants has counted the windows, as the fresh one would be a second main
// window; it is gone again on return.
QString Monkey::checkReopen(const QString& path)
{
    const zorvik::ProjectData& saved = m_mainWindow->projectData();
    // Takes the fresh window's messages itself, so that they do not appear as boxes for the
    // watchdog and count against the current action.
    RecordingMessageSink messages;
    OneFileChooser files(path);
    zorvik::MainWindow fresh(messages, files);
    try {
        fresh.openProject();
    } catch (const std::exception& error) {
        return QStringLiteral("the save to %1 reported success, but it does not open: %2").arg(path, error.what());
    }
    const auto* riser = fresh.findChild<QRadioButton*>(QStringLiteral("RadioButton1"));
    const auto* section = fresh.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    // The two buttons have to show opposite states. A project in riser mode needs the first
    // checked and the second not; a file that leaves both checked or both clear fails one of the
    // tests.
    if (riser->isChecked() != saved.RiserMode || section->isChecked() == saved.RiserMode)
        return QStringLiteral("the save to %1 opens in another mode").arg(path);
    for (const zorvik::FieldRule& rule : kFieldRules) {
        const QString text = fresh.findChild<QLineEdit*>(QString::fromLatin1(rule.edit))->text();
        const double value = saved.input(rule.field);
        // Both sides are cut to fifteen digits, since a field does not show more:
        // 0.30000000000000004 in memory and "0.3" on the screen count as equal, while a difference
        // in the fifteenth digit is a fault.
        if (digits15(std::strtod(text.toLatin1().constData(), nullptr)) != digits15(value))
            return QStringLiteral("the save to %1 opens with %2 showing \"%3\" for %4")
                .arg(path, QString::fromLatin1(rule.edit), text, QString::fromLatin1(digits15(value)));
    }
    const QImage& sheet = m_preview->sheet().picture();
    // Compared only once the preview has a picture. A bitmap that is missing or cannot be read
    // loads as a null image of size 0x0, which differs from the sheet's size and is reported too.
    // The pixels are not compared.
    if (!sheet.isNull() && QImage(zorvik::SheetBitmapPath(path)).size() != sheet.size())
        return QStringLiteral("the sheet bitmap beside %1 is not the sheet").arg(path);
    return {};
}

// Gives an empty string when all holds, else the first fault found. The arguments are the page and
// mode before the action, because the action itself may have changed them. It also updates the
// tally and the list of saves, so it must run once per action.
QString Monkey::checkInvariants(int before, bool riserBefore, bool sectionBefore)
{
    int mainWindows = 0;
    int previews = 0;
    // Hidden windows are in this list as well, so a second preview that was created and never
    // shown is found.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        mainWindows += qobject_cast<zorvik::MainWindow*>(widget) != nullptr;
        previews += qobject_cast<zorvik::PreviewWindow*>(widget) != nullptr;
    }
    if (mainWindows != 1 || previews > 1)
        return QStringLiteral("%1 main windows and %2 preview windows").arg(mainWindows).arg(previews);
    for (QWidget* widget : visibleTopLevels())
        if (widget != m_mainWindow.get() && widget != m_preview.get())
            return QStringLiteral("a window is left open: %1 \"%2\"")
                .arg(QString::fromLatin1(widget->metaObject()->className()), widget->windowTitle());
    const QStringList unexpected = m_watchdog.takeUnexpected();
    if (!unexpected.isEmpty())
        return QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ");

    bool errorShown = false;
    for (const ModalDialogWatchdog::MessageBox& box : m_watchdog.takeMessageBoxes()) {
        log(QStringLiteral("  box \"%1\": %2").arg(box.title, shortened(box.text)));
        if (box.title.isEmpty() || box.text.isEmpty())
            return QStringLiteral("a message box without a title or a text");
        // A box with any title marks the action as having reported a problem; only those with the
        // one title below are counted as errors.
        errorShown = true;
        ++g_tally.messageBoxes;
        g_tally.errorBoxes += box.title == QLatin1String("ZORVIK");
    }

    const int now = page();
    if (now < 0 || now > 3)
        return QStringLiteral("page %1 is shown").arg(now);
    const bool back = find("Button_Back")->isVisible();
    const bool go = find("Button_Go")->isVisible();
    const bool wantBack = now != 0;
    // Back belongs to each page but the first (0), Go only to the two in the middle (1 and 2).
    // Other pages would need this table and the range above changed together.
    const bool wantGo = now == 1 || now == 2;
    if (back != wantBack || go != wantGo)
        return QStringLiteral("page %1 shows Back %2 and Go %3").arg(now).arg(back).arg(go);

    // Only going from page 1 to page 2 applies the mode to the row. Changing the mode or going
    // back leaves the row as it was, so the expectation is kept between actions and not worked out
    // from the current buttons.
    if (before == 1 && now == 2) {
        if (riserBefore)
            m_sectionRowShown = false;
        else if (sectionBefore)
            m_sectionRowShown = true;
    }
    // Asks isHidden and not isVisible, because a widget on a page that is not shown is invisible
    // without having been hidden itself. Hidden and expected to be shown must be opposite, so
    // equal values are the fault.
    if (find("Label10")->isHidden() == m_sectionRowShown || find("EditX1")->isHidden() == m_sectionRowShown)
        return QStringLiteral("the section-length row is %1 after a system page passed in %2")
            .arg(find("Label10")->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"),
                 m_sectionRowShown ? QStringLiteral("section mode") : QStringLiteral("riser mode"));

    g_tally.resultPages += now == 3 && before != 3;
    g_tally.savesRefused += m_savedTo && errorShown;
    g_tally.printsToPdf += m_printedTo && !errorShown;
    // No box means the program claims success, and the claim is tested by opening the file. This
    // also catches a save that fails silently.
    if (m_savedTo && !errorShown) {
        ++g_tally.savesReopened;
        m_saved << *m_savedTo;
        if (QString fault = checkReopen(*m_savedTo); !fault.isEmpty())
            return fault;
    }
    // A file that does not exist has size 0, so this covers both a missing and an empty PDF.
    if (m_printedTo && !errorShown && QFileInfo(*m_printedTo).size() <= 0)
        return QStringLiteral("a print reported success, but wrote no PDF");
    return {};
}

// The loop does not use the number of actions for anything else, so a shorter run is the beginning
// of a longer one with the same seed: a fault at action 105 shows again with 105 actions.
QString Monkey::run(int actions)
{
    g_report += QStringLiteral("seed %1, %2 actions:\n").arg(m_seed).arg(actions).toStdString();
    startProgram();
    struct Weighted {
        int weight;
        Action action;
    };
    // Weights, not percentages: they add up to 108. Entries can be added or changed freely, but
    // that gives each seed another sequence, the ones in regressions_data included.
    static const Weighted kActions[] = {
        {18, &Monkey::clickAnyButton},
        {16, &Monkey::goForward},
        {5, &Monkey::goBack},
        {5, &Monkey::switchMode},
        {18, &Monkey::typeIntoAnEdit},
        {14, &Monkey::typeGoodValues},
        {8, &Monkey::pressAKey},
        {4, &Monkey::moveFocus},
        {8, &Monkey::moveThePreview},
        {4, &Monkey::save},
        {3, &Monkey::print},
        {2, &Monkey::closeAWindow},
        {1, &Monkey::minimizeAndRestore},
        {2, &Monkey::doubleClickAButton},
    };
    int total = 0;
    for (const Weighted& w : kActions)
        total += w.weight;

    const long long bound = actionSeconds() * 1000LL;
    for (m_actionNumber = 1; m_actionNumber <= actions; ++m_actionNumber) {
        ++g_tally.actions;
        // Page, mode and the two remembered paths are settled before the action, since the action
        // changes the former and its dialogs fill in the latter.
        const int before = page();
        const bool riserBefore = riserChecked();
        const bool sectionBefore = sectionChecked();
        m_savedTo.reset();
        m_printedTo.reset();

        int roll = static_cast<int>(draw(static_cast<std::size_t>(total)));
        Action action = kActions[0].action;
        // Walks the table, taking off each weight passed. A roll of 20 is not below 18 and becomes
        // 2, which is below 16, so goForward is chosen. The roll is below the total, so an entry
        // is always found.
        for (const Weighted& w : kActions) {
            if (roll < w.weight) {
                action = w.action;
                break;
            }
            roll -= w.weight;
        }
        QElapsedTimer took;
        took.start();
        // From here until -1 is stored the HangWatch thread times the action. The checks after it
        // are not timed.
        g_actionStartedMs = nowMs();
        (this->*action)();
        QCoreApplication::processEvents();
        // processEvents alone does not run deferred deletions posted outside a running event loop,
        // so they are sent here; otherwise closed widgets would pile up and be counted as windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        g_actionStartedMs = -1;
        // Catches an action that was slow but did end. One that never ends does not get here and
        // is left to HangWatch.
        if (took.elapsed() > bound)
            return QStringLiteral("action %1 took %2 ms").arg(m_actionNumber).arg(took.elapsed());

        // The checks below need a visible main window, so the restart comes first. A quit program
        // is a normal result of an action, not a fault.
        if (!m_mainWindow->isVisible()) {
            log(QStringLiteral("the program ended; it is started again"));
            ++g_tally.restarts;
            startProgram();
        }
        if (QString fault = checkInvariants(before, riserBefore, sectionBefore); !fault.isEmpty())
            return QStringLiteral("after action %1: %2").arg(m_actionNumber).arg(fault);
    }
    return {};
}

// Aborts the run when one action takes far longer than the bound: a hang.
class HangWatch {
public:
    HangWatch()
        : m_thread([this] {
              // In milliseconds and twice the limit of run(): with the default of 10 s it aborts
              // after 20 s, so an action that is merely slow is reported in the ordinary way.
              const long long bound = actionSeconds() * 2000LL;
              while (m_on) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(200));
                  // Read once into a local, because the other thread may store -1 between the test
                  // and the subtraction.
                  const long long started = g_actionStartedMs;
                  if (started >= 0 && nowMs() - started > bound) {
                      std::fprintf(stderr, "\n==== monkey: an action has not ended in %lld s\n", bound / 1000);
                      writeReport();
                      // A stuck action cannot be interrupted from another thread, so the whole
                      // process ends here.
                      std::abort();
                  }
              }
          })
    {
    }
    ~HangWatch()
    {
        // The thread sees the flag after its current sleep, so the join takes about 200 ms at
        // most. It cannot be left out: destroying a std::thread that is still joinable ends the
        // program.
        m_on = false;
        m_thread.join();
    }

private:
    // Declared before the thread, and so initialised before it: the thread reads the flag as soon
    // as it starts.
    std::atomic<bool> m_on{true};
    std::thread m_thread;
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void randomActions();
    void regressions_data();
    void regressions();

private:
    void runSeeds(quint64 first, int seeds, int actions);
};

void MonkeyTest::initTestCase()
{
    for (const int signal : kFatalSignals)
        std::signal(signal, onFatalSignal);
    // The previous handler is kept because quietHandler passes on what it does not drop.
    g_previousHandler = qInstallMessageHandler(quietHandler);
    // The declaration is weak, so the address is null when no sanitizer runtime is linked in. A
    // sanitizer may end the process without one of the signals above, and this callback gets the
    // report printed then too.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(writeReport);
}

// Runs consecutive seeds, each with its own folder, report and program, and fails the test once at
// the end with all the faults gathered.
void MonkeyTest::runSeeds(quint64 first, int seeds, int actions)
{
    HangWatch hangWatch;
    g_tally = {};
    QElapsedTimer took;
    took.start();
    // A long run goes on after a failing seed and names every one at the end.
    const bool keepGoing = envInt("ZORVIK_MONKEY_KEEP_GOING", 0) != 0;
    QStringList failed;
    for (int i = 0; i < seeds; ++i) {
        const quint64 seed = first + static_cast<quint64>(i);
        g_report.clear();
        // Reserves a megabyte, so that appending up to that size does not move the text while a
        // signal handler or the hang thread might be reading it.
        g_report.reserve(1 << 20);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QString fault;
        {
            // The inner scope ends the program before the next seed starts and before the
            // temporary folder, declared outside it, is removed.
            Monkey monkey(seed, folder.path());
            fault = monkey.run(actions);
        }
        if (envInt("ZORVIK_MONKEY_VERBOSE", 0) != 0)
            std::fputs(g_report.c_str(), stderr);
        if (!fault.isEmpty()) {
            writeReport();
            failed << QStringLiteral("seed %1: %2").arg(seed).arg(fault);
            if (!keepGoing)
                break;
        }
    }
    const Tally& t = g_tally;
    qInfo("monkey: %d seeds from %llu, %d actions each, %lld ms; %lld actions, %lld message boxes (%lld errors), "
          "%lld result pages, %lld opens, %lld saves reopened, %lld saves refused, %lld prints to PDF, %lld restarts",
          seeds, static_cast<unsigned long long>(first), actions, static_cast<long long>(took.elapsed()), t.actions,
          t.messageBoxes, t.errorBoxes, t.resultPages, t.opens, t.savesReopened, t.savesRefused, t.printsToPdf,
          t.restarts);
    // Comes after the summary, because QFAIL returns from this function.
    if (!failed.isEmpty())
        QFAIL(qPrintable(failed.join(u'\n')));
}

// The seeds that found a fault, each run up to the action that showed it. They
// replay the same actions only while the monkey draws them as it did then.
void MonkeyTest::regressions_data()
{
    // The seed column must be quint64, exactly the type fetched in regressions(); hence the cast
    // in the row.
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("actions");
    // A refused "1e5200" left infinity in a riser field; after a switch to
    // section mode the save wrote "INF", which no open reads. (The same fault
    // with a number beyond the double range: SaveOpenTest's
    // aRefusedValueThatCannotBeReadBackIsNotSaved.)
    QTest::addRow("saved INF that no open reads") << quint64(16) << 105;
}

void MonkeyTest::regressions()
{
    QFETCH(quint64, seed);
    QFETCH(int, actions);
    runSeeds(seed, 1, actions);
}

void MonkeyTest::randomActions()
{
    // The variables are read as int, so seeds beyond its range cannot be named here. Without any
    // variable this is seed 1 alone with the CI's number of actions.
    runSeeds(static_cast<quint64>(envInt("ZORVIK_MONKEY_SEED", 1)), envInt("ZORVIK_MONKEY_SEEDS", 1),
             envInt("ZORVIK_MONKEY_ACTIONS", kCiActions));
}

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
