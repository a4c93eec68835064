// The main window as a user meets it: start-up, the wizard's pages, the mode
// switch, the checks of "Вперед >>", open and save, and the default error display.

#include "MainWindow.h"
#include "Calculation.h"
#include "ModalDialogWatchdog.h"
#include "PreviewWindow.h"
#include "ProjectData.h"
#include "SheetImage.h"
#include "TestSeams.h"
#include "WindowsFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <bit>
#include <cstdint>
#include <memory>

using zorvik::InputField;
using zorvik::ProjectData;
using Kind = RecordingMessageSink::Kind;

// Needed for the InputField columns of goChecks_data.
Q_DECLARE_METATYPE(InputField)

namespace {

// QCOMPARE on two doubles allows a small relative difference; comparing the bit patterns demands
// the very same value, down to the last digit and the sign of zero.
std::uint64_t bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The three texts a failed check can show, in the order the goChecks rows meet them: unreadable,
// too small, too large.
const char* const kWrongFormat = "Неверный формат числа.";
const char* const kBelowMinimum = "Число меньше минимально допустимого значения.";
const char* const kAboveMaximum = "Число больше максимально допустимого значения.";

// The project of a riser: floor height 3 m, 5 floors, appliance 0.5 m,
// coefficient 0.15, diameter 20 mm, air 10 °C, heat carrier 90 °C.
const char* const kRiserProject = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";
// After the mode line come the values of EditX1 to EditX9 in that order, in thousandths: 20000 is
// a length of 20, 150 a coefficient of 0.15, 3000 a count of 3 compensators. The floor values are
// 0, as section mode does not use them.
const char* const kSectionProject = "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n3000\r\n0\r\n0\r\n0\r\n";

} // namespace

class MainWindowTest : public WindowsFixture {
    Q_OBJECT

private slots:
    // Together with cleanup this gives every test function and every data row new windows and an
    // empty folder, so that no row depends on an earlier one.
    void init();
    void cleanup();

    void startUpShowsTheStartPageWithoutNavigation();
    void startLeadsToTheSystemPageInRiserMode();
    void modeSwitch_data();
    void modeSwitch();
    void hiddenEditsKeepTheirText();
    void navigation_data();
    void navigation();
    void backKeepsEveryTextAndValue();
    void goChecks_data();
    void goChecks();
    void sectionLengthRowFollowsTheModeOfTheLastPassedSystemPage();
    void goOnTheSectionPageComputesFromTheCheckedInputs_data();
    void goOnTheSectionPageComputesFromTheCheckedInputs();
    void goAgainFromTheResultPageRecomputes();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void printTwiceShowsOnePreviewWindow();
    void defaultErrorDisplay_data();
    void defaultErrorDisplay();
    void openFillsTheEditsAndShowsTheSystemPage_data();
    void openFillsTheEditsAndShowsTheSystemPage();
    void openWithAnUnknownModeLineLeavesBothButtonsClear();
    void openCancelledChangesNothing();
    void openStoppedByABadLineKeepsWhatWasRead();
    void saveWritesTheCheckedValues();
    void saveCancelledWritesNothing();
    void restoringTheWindowKeepsItsPage();
    void focusMovesThroughThePageThenGoThenBack_data();
    void focusMovesThroughThePageThenGoThenBack();
    void typingLandsWhereItBelongs_data();
    void typingLandsWhereItBelongs();
    void arrowKeysChooseTheMode();
    void keysClickOnlyTheButtonsShown_data();
    void keysClickOnlyTheButtonsShown();
    void enterInAnEditGoesForward_data();
    void enterInAnEditGoesForward();
    void aClickOnAModesDescriptionChoosesIt();
    void editsTellWhatTheyAccept_data();
    void editsTellWhatTheyAccept();
    void aCountWithNoDrawingSaysSoInThePreview();
    void pagesNeededBeforeTheFirstPaintAreMadeThen_data();
    void pagesNeededBeforeTheFirstPaintAreMadeThen();

private:
    // A const function that returns a pointer to a changeable control, so that const helpers such
    // as shown() can use it too.
    template <typename T = QWidget>
    T* find(const char* name) const;
    void click(const char* name);
    void type(const char* name, const QString& text);
    int page() const;
    // isVisible() also takes the parents into account, so a control on a page that is not current
    // counts as not shown. Where that is not wanted, the tests use isVisibleTo().
    bool shown(const char* name) const { return find(name)->isVisible(); }
    // A reference to the window's live data. A test that needs the state before a press has to
    // copy it first, as backKeepsEveryTextAndValue does.
    const ProjectData& data() const { return m_mainWindow->projectData(); }
    // What disagrees with the riser mode (or else the section mode) being the
    // one chosen: the radio buttons, the project's flags, the fields shown.
    QStringList modeMismatches(bool riser) const;
    QString writeFile(const QString& name, const QByteArray& content);
    // Goes from the start page to the given page with good values in the mode
    // chosen (in section mode, the count of compensators given).
    void walkTo(int target, bool sectionMode, const QString& compensators = QStringLiteral("2"));

    ModalDialogWatchdog m_watchdog;
    // Made anew by init, so a file found in it was put there by the running test.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Returns the names of what disagrees and not a bool, so that a failed comparison with an empty
// list prints them. Call it with the system page showing: on another page no edit counts as shown,
// and the mode's own edits would be listed. With riser true and EditX6 still on the page, the
// result is "EditX6 shown".
QStringList MainWindowTest::modeMismatches(bool riser) const
{
    const std::pair<const char*, bool> states[] = {
        {"RadioButton1 checked", find<QRadioButton>("RadioButton1")->isChecked() == riser},
        {"RadioButton2 checked", find<QRadioButton>("RadioButton2")->isChecked() == !riser},
        {"RiserMode", data().RiserMode == riser},
        {"SectionMode", data().SectionMode == !riser},
        {"EditX7 shown", shown("EditX7") == riser},
        {"EditX8 shown", shown("EditX8") == riser},
        {"EditX9 shown", shown("EditX9") == riser},
        {"EditX6 shown", shown("EditX6") == !riser},
    };
    QStringList mismatches;
    for (const auto& [what, agrees] : states)
        if (!agrees)
            mismatches << QString::fromLatin1(what);
    return mismatches;
}

// The folder comes first, so that a failure to make one stops the test before any window opens.
void MainWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    startWindows();
}

// The dialogs are collected before the windows close, and judged after. A failing QVERIFY2 returns
// at once, so closing later would leave this row's windows open for the next one.
void MainWindowTest::cleanup()
{
    const QStringList unexpected = m_watchdog.takeUnexpected();
    closeWindows();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

// Matches class and name, so asking for a QLineEdit under a button's name fails as well. The
// failure is recorded with the control's name, which a bare null pointer would not tell.
template <typename T>
T* MainWindowTest::find(const char* name) const
{
    T* widget = m_mainWindow->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QString::fromLatin1(name))), __FILE__, __LINE__);
    return widget;
}

// A user cannot press what is not on the screen, so a click on a hidden control fails the test
// instead of reaching the control. This also makes each click a check that the expected page is
// showing.
void MainWindowTest::click(const char* name)
{
    QWidget* widget = find(name);
    if (!widget->isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 is not visible").arg(QString::fromLatin1(name))), __FILE__,
                     __LINE__);
        return;
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces the whole text without key events or focus, so it works on hidden edits and on pages
// not showing. Real typing is tested in typingLandsWhereItBelongs.
void MainWindowTest::type(const char* name, const QString& text)
{
    find<QLineEdit>(name)->setText(text);
}

// The numbers used throughout: 0 is the start page, 1 the system page, 2 the section page and 3
// the result page.
int MainWindowTest::page() const
{
    return find<QStackedWidget>("PageControl1")->currentIndex();
}

// The file is opened without text mode, so the CR LF line ends of the projects reach the disk
// unchanged. A short write counts as a failure, like a file that does not open.
QString MainWindowTest::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        QTest::qFail("cannot write the test's file", __FILE__, __LINE__);
    return path;
}

// Expects the start page. Each block below does one page's work and leaves it, so target 3 runs
// all three and target 0 none. The edits of the page it stops on are not filled in: after
// walkTo(2, ...) the section page is still empty, and a test that goes on from there has to type
// its values.
void MainWindowTest::walkTo(int target, bool sectionMode, const QString& compensators)
{
    if (target >= 1) {
        click("SpeedButton2");
        if (sectionMode)
            click("RadioButton2");
    }
    // Just the chosen mode's edits are filled, as the check on this page reads no others.
    if (target >= 2) {
        if (sectionMode) {
            type("EditX6", compensators);
        } else {
            type("EditX7", QStringLiteral("3"));
            type("EditX8", QStringLiteral("5"));
            type("EditX9", QStringLiteral("0.5"));
        }
        click("Button_Go");
    }
    // In riser mode the section length is neither shown nor read, so EditX1 stays empty there.
    if (target >= 3) {
        if (sectionMode)
            type("EditX1", QStringLiteral("20"));
        type("EditX2", QStringLiteral("0.15"));
        type("EditX3", QStringLiteral("20"));
        type("EditX4", QStringLiteral("10"));
        type("EditX5", QStringLiteral("90"));
        click("Button_Go");
    }
    // A failure here ends walkTo alone: the calling test is marked as failed but carries on.
    QCOMPARE(page(), target);
    QVERIFY(m_messages->boxes.isEmpty());
}

// The project starts at plain zeros while the edits are empty: the window does not show values
// that nobody has typed. Riser mode is already chosen, in the buttons and in the data alike.
void MainWindowTest::startUpShowsTheStartPageWithoutNavigation()
{
    QCOMPARE(m_mainWindow->windowTitle(), QStringLiteral("ZORVIK"));
    QCOMPARE(page(), 0);
    QVERIFY(!shown("Button_Go"));
    QVERIFY(!shown("Button_Back"));
    QVERIFY(find<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!find<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(data().RiserMode);
    QVERIFY(!data().SectionMode);
    for (const char* name : {"EditX1", "EditX2", "EditX3", "EditX4", "EditX5", "EditX6", "EditX7", "EditX8", "EditX9"})
        QVERIFY2(find<QLineEdit>(name)->text().isEmpty(), name);
    for (const InputField field : zorvik::kAllInputs)
        QCOMPARE(bits(data().input(field)), bits(0));
    // The preview exists from the start but stays hidden until it is asked for.
    QVERIFY(m_preview->isHidden());
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Form2"));
}

void MainWindowTest::startLeadsToTheSystemPageInRiserMode()
{
    click("SpeedButton2");
    QCOMPARE(page(), 1);
    // The riser's three edits are the ones on view because riser mode is the one set at start-up;
    // EditX6 belongs to the other mode.
    for (const char* name : {"EditX7", "EditX8", "EditX9"}) {
        QVERIFY2(shown(name), name);
        QVERIFY2(find<QLineEdit>(name)->text().isEmpty(), name);
    }
    QVERIFY(!shown("EditX6"));
    QVERIFY(shown("Button_Go"));
    QVERIFY(shown("Button_Back"));
}

// The rows that click a checked button again make sure that it does not toggle: a second click on
// RadioButton2 has to leave section mode on.
void MainWindowTest::modeSwitch_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("riser");

    QTest::addRow("section button") << QStringList{"RadioButton2"} << false;
    QTest::addRow("section then riser") << QStringList{"RadioButton2", "RadioButton1"} << true;
    QTest::addRow("checked riser button again") << QStringList{"RadioButton1"} << true;
    QTest::addRow("checked section button again") << QStringList{"RadioButton2", "RadioButton2"} << false;
}

void MainWindowTest::modeSwitch()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, riser);

    click("SpeedButton2");
    for (const QString& name : clicks)
        click(qPrintable(name));

    // One comparison covers the buttons, the project's flags and the edits, which have to change
    // together.
    QCOMPARE(modeMismatches(riser), QStringList());
    // The labels of both modes stay in view whichever is chosen; switching hides edits and not
    // their captions.
    for (const char* name : {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
        QVERIFY2(shown(name), name);
    QCOMPARE(page(), 1);
}

// Switching modes hides edits without clearing or rewriting them. The "0,5" is typed with a comma
// to show that the text comes back as it was typed and not as a number formatted anew.
void MainWindowTest::hiddenEditsKeepTheirText()
{
    click("SpeedButton2");
    type("EditX7", QStringLiteral("3"));
    type("EditX8", QStringLiteral("5"));
    type("EditX9", QStringLiteral("0,5"));
    click("RadioButton2");
    type("EditX6", QStringLiteral("4"));
    click("RadioButton1");

    QCOMPARE(find<QLineEdit>("EditX7")->text(), QStringLiteral("3"));
    QCOMPARE(find<QLineEdit>("EditX8")->text(), QStringLiteral("5"));
    QCOMPARE(find<QLineEdit>("EditX9")->text(), QStringLiteral("0,5"));
    QCOMPARE(find<QLineEdit>("EditX6")->text(), QStringLiteral("4"));
    QVERIFY(!shown("EditX6"));
}

// Covers each step between neighbouring pages. The start page shows neither navigation button, and
// the result page has no "Вперед >>", as nothing follows it.
void MainWindowTest::navigation_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("backShown");
    QTest::addColumn<bool>("goShown");

    QTest::addRow("start, НАЧАТЬ") << 0 << "SpeedButton2" << 1 << true << true;
    QTest::addRow("system, back") << 1 << "Button_Back" << 0 << false << false;
    QTest::addRow("system, go") << 1 << "Button_Go" << 2 << true << true;
    QTest::addRow("section, back") << 2 << "Button_Back" << 1 << true << true;
    QTest::addRow("section, go") << 2 << "Button_Go" << 3 << true << false;
    QTest::addRow("result, back") << 3 << "Button_Back" << 2 << true << true;
}

void MainWindowTest::navigation()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(int, to);
    QFETCH(bool, backShown);
    QFETCH(bool, goShown);

    // Good values everywhere, so that a Go passes its checks.
    walkTo(3, false);
    // Coming back from the result page, and not stopping on the way there, means the page already
    // holds its good values when the button is pressed. With from at 3 the loop does nothing.
    while (page() > from)
        click("Button_Back");
    QCOMPARE(page(), from);

    click(qPrintable(button));
    QCOMPARE(page(), to);
    QCOMPARE(shown("Button_Back"), backShown);
    QCOMPARE(shown("Button_Go"), goShown);
    QVERIFY(m_messages->boxes.isEmpty());
}

void MainWindowTest::backKeepsEveryTextAndValue()
{
    walkTo(3, true);
    // A copy, since data() refers to the project that the following clicks could change.
    const ProjectData before = data();
    click("Button_Back");
    click("Button_Back");
    click("Button_Back");
    QCOMPARE(page(), 0);
    // Starting again after going all the way back does not begin a new project: mode, texts and
    // values are those left behind.
    click("SpeedButton2");

    QCOMPARE(find<QLineEdit>("EditX6")->text(), QStringLiteral("2"));
    QCOMPARE(find<QLineEdit>("EditX1")->text(), QStringLiteral("20"));
    QCOMPARE(find<QLineEdit>("EditX5")->text(), QStringLiteral("90"));
    QVERIFY(find<QRadioButton>("RadioButton2")->isChecked());
    for (const InputField field : zorvik::kAllInputs)
        QCOMPARE(bits(data().input(field)), bits(before.input(field)));
}

// Each row overwrites some good texts, presses "Вперед >>" and states the box expected, if any.
// The column "stored" is what the project holds afterwards, and the rows show the order of work: a
// number is stored before its range is checked, so 1.49 is refused and yet kept, while unreadable
// text leaves the field at 0.
void MainWindowTest::goChecks_data()
{
    QTest::addColumn<bool>("sectionMode");
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QStringList>("texts"); // "EditXn=text", typed over the good values
    QTest::addColumn<QString>("caption");   // empty: the page passes
    QTest::addColumn<QString>("message");
    QTest::addColumn<InputField>("field");
    QTest::addColumn<double>("stored");
    QTest::addColumn<InputField>("notRead"); // a later field of the page, left as it was

    // Stands in the "notRead" column where no later field needs watching. In rows that pass, that
    // column is not looked at.
    const InputField none = InputField::SectionLength; // never read on the system page
    const QString pass;

    // clang-format off
    QTest::addRow("floor height empty")             << false << 1 << QStringList{"EditX7="}                    << utf8("Высота этажа")                  << utf8(kWrongFormat)  << InputField::FloorHeight      << 0.0     << InputField::FloorCount;
    // A number followed by anything else is refused as a whole; the leading 3 is not taken.
    QTest::addRow("floor height not a number")      << false << 1 << QStringList{"EditX7=3 m"}                 << utf8("Высота этажа")                  << utf8(kWrongFormat)  << InputField::FloorHeight      << 0.0     << InputField::FloorCount;
    // A comma is read as a decimal separator just as a point is: "2,5" gives 2.5.
    QTest::addRow("floor height with a comma")      << false << 1 << QStringList{"EditX7=2,5"}                 << pass                                  << pass                << InputField::FloorHeight      << 2.5     << none;
    // The limits belong to the range: 1.5 and 10 pass, 1.49 and 10.01 do not.
    QTest::addRow("floor height at the minimum")    << false << 1 << QStringList{"EditX7=1.5"}                 << pass                                  << pass                << InputField::FloorHeight      << 1.5     << none;
    QTest::addRow("floor height below the minimum") << false << 1 << QStringList{"EditX7=1.49"}                << utf8("Высота этажа")                  << utf8(kBelowMinimum) << InputField::FloorHeight      << 1.49    << InputField::FloorCount;
    QTest::addRow("floor height at the maximum")    << false << 1 << QStringList{"EditX7=10"}                  << pass                                  << pass                << InputField::FloorHeight      << 10.0    << none;
    QTest::addRow("floor height above the maximum") << false << 1 << QStringList{"EditX7=10.01"}               << utf8("Высота этажа")                  << utf8(kAboveMaximum) << InputField::FloorHeight      << 10.01   << InputField::FloorCount;
    // The check looks at the range and not at whether a count is whole, so two and a half floors
    // go through.
    QTest::addRow("fractional number of floors")    << false << 1 << QStringList{"EditX8=2.5"}                 << pass                                  << pass                << InputField::FloorCount       << 2.5     << none;
    QTest::addRow("floors above the maximum")       << false << 1 << QStringList{"EditX8=101"}                 << utf8("Количество этажей")             << utf8(kAboveMaximum) << InputField::FloorCount       << 101.0   << InputField::HeaterHeight;
    // Two wrong fields give one box, for the first. EditX9, also out of range, is not even read,
    // so the appliance height keeps its value.
    QTest::addRow("only the first bad field")       << false << 1 << QStringList{"EditX7=x", "EditX9=5"}       << utf8("Высота этажа")                  << utf8(kWrongFormat)  << InputField::FloorHeight      << 0.0     << InputField::HeaterHeight;
    QTest::addRow("appliance above the maximum")    << false << 1 << QStringList{"EditX9=2.01"}                << utf8("Высота отопительного прибора")  << utf8(kAboveMaximum) << InputField::HeaterHeight     << 2.01    << none;
    QTest::addRow("compensators at the maximum")    << true  << 1 << QStringList{"EditX6=9999999"}             << pass                                  << pass                << InputField::CompensatorCount << 9999999.0 << none;
    QTest::addRow("compensators above the maximum") << true  << 1 << QStringList{"EditX6=10000000"}            << utf8("Число компенсаторов")           << utf8(kAboveMaximum) << InputField::CompensatorCount << 1e7     << none;
    // The hidden edit holds no number, but riser mode does not read it: the page passes and the
    // count stays 0.
    QTest::addRow("riser page ignores compensators")<< false << 1 << QStringList{"EditX6=x"}                   << pass                                  << pass                << InputField::CompensatorCount << 0.0     << none;
    QTest::addRow("coefficient 0.3")                << false << 2 << QStringList{"EditX2=0.3"}                 << pass                                  << pass                << InputField::ExpansionCoef    << 0.3     << none;
    QTest::addRow("coefficient 0,3")                << false << 2 << QStringList{"EditX2=0,3"}                 << pass                                  << pass                << InputField::ExpansionCoef    << 0.3     << none;
    QTest::addRow("coefficient above the maximum")  << false << 2 << QStringList{"EditX2=0.31"}                << utf8("Коэффициент линейного расширения") << utf8(kAboveMaximum) << InputField::ExpansionCoef << 0.31  << InputField::OuterDiameter;
    QTest::addRow("diameter below the minimum")     << false << 2 << QStringList{"EditX3=15"}                  << utf8("Наружний даметр трубопровода")  << utf8(kBelowMinimum) << InputField::OuterDiameter    << 15.0    << InputField::MountTemp;
    // The sign is read properly and the value stored; it is the lower limit, 0, that refuses it.
    // The next row shows that 0 itself passes.
    QTest::addRow("air temperature below zero")     << false << 2 << QStringList{"EditX4=-1"}                  << utf8("Температура воздуха")           << utf8(kBelowMinimum) << InputField::MountTemp        << -1.0    << InputField::FluidTemp;
    QTest::addRow("air temperature zero")           << false << 2 << QStringList{"EditX4=0"}                   << pass                                  << pass                << InputField::MountTemp        << 0.0     << none;
    QTest::addRow("heat carrier above the maximum") << false << 2 << QStringList{"EditX5=100.5"}               << utf8("Температура теплоносителя")     << utf8(kAboveMaximum) << InputField::FluidTemp        << 100.5   << none;
    QTest::addRow("riser section ignores length")   << false << 2 << QStringList{"EditX1=x"}                   << pass                                  << pass                << InputField::SectionLength    << 0.0     << none;
    // Both texts are wrong, and the box names the length: EditX1 is read before EditX2, and the
    // coefficient is left as it was.
    QTest::addRow("section length read first")      << true  << 2 << QStringList{"EditX1=", "EditX2=x"}        << utf8("Длина компенсируемого участка") << utf8(kWrongFormat)  << InputField::SectionLength    << 0.0     << InputField::ExpansionCoef;
    QTest::addRow("section length above maximum")   << true  << 2 << QStringList{"EditX1=100.01"}              << utf8("Длина компенсируемого участка") << utf8(kAboveMaximum) << InputField::SectionLength    << 100.01  << InputField::ExpansionCoef;
    // clang-format on
}

void MainWindowTest::goChecks()
{
    QFETCH(bool, sectionMode);
    QFETCH(int, onPage);
    QFETCH(QStringList, texts);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(InputField, field);
    QFETCH(double, stored);
    QFETCH(InputField, notRead);

    // Brings the window to the page with its edits still empty; the lines below fill them, those
    // of the mode not chosen included, so that a row changes just what it names.
    walkTo(onPage, sectionMode);
    // The good values of the page, then the row's texts over them.
    if (onPage == 1) {
        type("EditX7", QStringLiteral("3"));
        type("EditX8", QStringLiteral("5"));
        type("EditX9", QStringLiteral("0.5"));
        type("EditX6", QStringLiteral("2"));
    } else {
        type("EditX1", QStringLiteral("20"));
        type("EditX2", QStringLiteral("0.15"));
        type("EditX3", QStringLiteral("20"));
        type("EditX4", QStringLiteral("10"));
        type("EditX5", QStringLiteral("90"));
    }
    QString failingEdit;
    for (const QString& assignment : texts) {
        // The part before the first equals sign is the edit, the rest its text. "EditX7="
        // therefore gives an empty text.
        const QString name = assignment.section(u'=', 0, 0);
        type(qPrintable(name), assignment.section(u'=', 1));
        if (failingEdit.isEmpty())
            failingEdit = name;
    }
    // Taken after the typing and before the press: the texts reach the project through "Вперед
    // >>", so this is the state the unread fields must keep.
    const ProjectData before = data();

    click("Button_Go");

    if (caption.isEmpty()) {
        QVERIFY(m_messages->boxes.isEmpty());
        QCOMPARE(page(), onPage + 1);
    } else {
        // One box, even where a row has two wrong fields: the checking stops at the first.
        QCOMPARE(m_messages->boxes.size(), 1);
        const RecordingMessageSink::Box& box = m_messages->boxes.first();
        QCOMPARE(box.kind, Kind::Input);
        QCOMPARE(box.caption, caption);
        QCOMPARE(box.text, message);
        QCOMPARE(page(), onPage);
        // The check moves no focus: it stays on the button that was pressed.
        QCOMPARE(QApplication::focusWidget(), find("Button_Go"));
        // Shows that the fields after the failing one were not read, although most of them hold
        // good texts that would have changed the project.
        QCOMPARE(bits(data().input(notRead)), bits(before.input(notRead)));
    }
    // Holds for passing and failing rows alike, since a value out of range is stored too.
    QCOMPARE(bits(data().input(field)), bits(stored));
    // The check leaves the edits as typed, "2,5" with its comma and wrong texts included, so that
    // the user can correct them.
    for (const QString& assignment : texts)
        QCOMPARE(find<QLineEdit>(qPrintable(assignment.section(u'=', 0, 0)))->text(), assignment.section(u'=', 1));
}

// The row for the section length is set when the system page passes and not when a radio button is
// clicked. The test goes through a riser pass, a section pass and then a failed riser attempt.
void MainWindowTest::sectionLengthRowFollowsTheModeOfTheLastPassedSystemPage()
{
    walkTo(2, false);
    QVERIFY(!shown("Label10"));
    QVERIFY(!shown("EditX1"));

    click("Button_Back");
    click("RadioButton2");
    type("EditX6", QStringLiteral("3"));
    click("Button_Go");
    QCOMPARE(page(), 2);
    QVERIFY(shown("Label10"));
    QVERIFY(shown("EditX1"));

    // A system page that fails its checks leaves the row as it was.
    click("Button_Back");
    click("RadioButton1");
    // 0 is below the minimum floor height of 1.5, so the press that follows is refused and the
    // window stays on the system page.
    type("EditX7", QStringLiteral("0"));
    click("Button_Go");
    QCOMPARE(page(), 1);
    // The section page is not the current one here, so isVisible() would say no in either case.
    // Asking relative to the page tells whether the row itself is hidden.
    QVERIFY(find("EditX1")->isVisibleTo(find("TabSheet3")));
    QVERIFY(find("Label10")->isVisibleTo(find("TabSheet3")));
}

void MainWindowTest::goOnTheSectionPageComputesFromTheCheckedInputs_data()
{
    QTest::addColumn<bool>("sectionMode");
    QTest::addRow("riser") << false;
    QTest::addRow("section") << true;
}

void MainWindowTest::goOnTheSectionPageComputesFromTheCheckedInputs()
{
    QFETCH(bool, sectionMode);

    walkTo(3, sectionMode);
    // The window has calculated already; the same calculation is run on a copy of its project, and
    // the results have to agree bit for bit.
    ProjectData expected = data();
    zorvik::ComputeResults(expected);
    // A generic lambda, so that it takes either mode's table of results. Each entry holds a
    // pointer to a member, which reads the same result from both projects.
    const auto check = [&](const auto& results) {
        for (const zorvik::ResultField& result : results) {
            // A result still at zero would mean that it was not filled in, so the good values have
            // to give something else for each entry of the table.
            QVERIFY2(data().*result.member != 0, result.name);
            QCOMPARE(bits(data().*result.member), bits(expected.*result.member));
        }
    };
    if (sectionMode)
        check(zorvik::kSectionResults);
    else
        check(zorvik::kRiserResults);
}

void MainWindowTest::goAgainFromTheResultPageRecomputes()
{
    walkTo(3, false);
    // The number is copied out because the second calculation overwrites it in the project.
    const double first = data().FullSpanElongation;
    click("Button_Back");
    QCOMPARE(find<QLineEdit>("EditX5")->text(), QStringLiteral("90"));
    // With air at 10 °C, lowering the heat carrier from 90 to 60 cuts the difference from 80 to 50
    // degrees, so the elongation has to shrink. An old result left standing would not.
    type("EditX5", QStringLiteral("60"));
    click("Button_Go");
    QCOMPARE(page(), 3);
    ProjectData expected = data();
    zorvik::ComputeResults(expected);
    QVERIFY(data().FullSpanElongation < first);
    QCOMPARE(bits(data().FullSpanElongation), bits(expected.FullSpanElongation));
}

// In the rows with keys the button's name just tells whose shortcut is meant; the test presses the
// keys and does not click.
void MainWindowTest::exitEndsTheProgram_data()
{
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QString>("button"); // empty: the window's close button
    QTest::addColumn<bool>("previewShown");
    QTest::addColumn<QString>("keys"); // pressed in place of the click

    QTest::addRow("start page ВЫХОД") << 0 << "SpeedButton3" << false << "";
    QTest::addRow("result page ВЫХОД") << 3 << "SpeedButton4" << false << "";
    QTest::addRow("result page ВЫХОД with the preview open") << 3 << "SpeedButton4" << true << "";
    QTest::addRow("close button on the system page") << 1 << "" << false << "";
    QTest::addRow("close button with the preview open") << 3 << "" << true << "";
    QTest::addRow("start page Ctrl+Q") << 0 << "SpeedButton3" << false << "Ctrl+Q";
    QTest::addRow("result page Ctrl+Q") << 3 << "SpeedButton4" << false << "Ctrl+Q";
}

void MainWindowTest::exitEndsTheProgram()
{
    QFETCH(int, onPage);
    QFETCH(QString, button);
    QFETCH(bool, previewShown);
    QFETCH(QString, keys);

    walkTo(onPage, false);
    if (previewShown)
        click("SpeedButton5");
    // Makes sure that the row's starting state is right: the preview is open when the row asks for
    // it and closed otherwise.
    QCOMPARE(m_preview->isVisible(), previewShown);
    // The message loop runs until the main window closes, whatever else is shown.
    QTimer::singleShot(0, m_mainWindow.get(), [&] {
        // Runs once exec() below has started the event loop, so the program is ended from inside
        // the loop, as by a user. Keys take precedence over the button, and with neither the
        // window itself is closed. The captures by reference hold because exec() returns before
        // this function does.
        if (!keys.isEmpty())
            QTest::keySequence(m_mainWindow.get(), QKeySequence(keys));
        else if (button.isEmpty())
            m_mainWindow->close();
        else
            click(qPrintable(button));
    });
    // If the window's closing did not end the loop, the test would hang. After 10 seconds this
    // timer makes exec() return 1, which the comparison with 0 below reports as a failure.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    stuck.start(10000);
    // In the rows with the preview open a second window is still on the screen, so the loop has to
    // end because the main window closed and not because no window is left.
    QCOMPARE(QApplication::exec(), 0);

    QVERIFY(!m_mainWindow->isVisible());
    QVERIFY(m_messages->boxes.isEmpty());
}

void MainWindowTest::printTwiceShowsOnePreviewWindow()
{
    walkTo(3, false);
    click("SpeedButton5");
    QVERIFY(m_preview->isVisible());
    click("SpeedButton5");
    QVERIFY(m_preview->isVisible());
    // Counts the top-level windows of the preview's class, hidden ones included, so a second
    // preview would be noticed even if it was not on view.
    int previews = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        previews += qobject_cast<zorvik::PreviewWindow*>(window) ? 1 : 0;
    QCOMPARE(previews, 1);
    QCOMPARE(page(), 3);
}

// Three kinds of error that no check foresees. In each the page stays where it was when the error
// came.
void MainWindowTest::defaultErrorDisplay_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pageAfter");

    QTest::addRow("file error: open a missing file") << "open missing"
                                                     << "File not found." << 0;
    QTest::addRow("arithmetic error: a number beyond double") << "overflow"
                                                              << "Floating point overflow." << 1;
    QTest::addRow("arithmetic error in the calculation") << "calculation"
                                                         << "Invalid floating point operation." << 2;
}

void MainWindowTest::defaultErrorDisplay()
{
    QFETCH(QString, scenario);
    QFETCH(QString, text);
    QFETCH(int, pageAfter);

    if (scenario == u"open missing") {
        // The folder is new and empty, so no file of this name can exist.
        m_files->openAnswers.push_back(m_dir->filePath(QStringLiteral("missing.zv")));
        click("SpeedButton1");
    } else if (scenario == u"overflow") {
        walkTo(1, false);
        // The text is a well-formed number, but a double ends near 1.8e308. It is therefore
        // reported as an arithmetic error and not in a box of the input checks, and nothing is
        // stored.
        type("EditX7", QStringLiteral("1e400"));
        type("EditX8", QStringLiteral("5"));
        type("EditX9", QStringLiteral("0.5"));
        click("Button_Go");
        QCOMPARE(bits(data().FloorHeight), bits(0));
    } else {
        // A heat carrier colder than the air at installation: the arm of a
        // negative elongation has no square root.
        walkTo(2, false);
        // Each value is within its own range, so the checks pass and the calculation begins. The
        // difference is then 10 - 20 = -10 degrees.
        type("EditX2", QStringLiteral("0.15"));
        type("EditX3", QStringLiteral("25"));
        type("EditX4", QStringLiteral("20"));
        type("EditX5", QStringLiteral("10"));
        click("Button_Go");
    }

    QCOMPARE(m_messages->boxes.size(), 1);
    // Errors that reach the default display are recorded as Kind::Error, apart from the
    // Kind::Input boxes of the checks.
    QCOMPARE(m_messages->boxes.first().kind, Kind::Error);
    QCOMPARE(m_messages->boxes.first().text, text);
    QCOMPARE(page(), pageAfter);

    // The program goes on: the next press works as usual.
    m_messages->boxes.clear();
    // The start page has no "<< Назад", so the proof that the window still works takes another
    // button there.
    if (pageAfter == 0) {
        click("SpeedButton2");
        QCOMPARE(page(), 1);
    } else {
        click("Button_Back");
        QCOMPARE(page(), pageAfter - 1);
    }
    QVERIFY(m_messages->boxes.isEmpty());
}

// The texts are the file's thousandths turned back into plain numbers: 150 becomes "0.15" and 3000
// becomes "3". A file that ends early is accepted, and the values it lacks are shown as "0".
void MainWindowTest::openFillsTheEditsAndShowsTheSystemPage_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("riser");
    QTest::addColumn<QStringList>("texts"); // EditX1 to EditX9
    QTest::addColumn<bool>("passes");       // the system page's checks pass on the opened texts

    QTest::addRow("riser project") << QByteArray(kRiserProject) << true
                                   << QStringList{"0", "0.15", "20", "10", "90", "0", "3", "5", "0.5"} << true;
    QTest::addRow("section project") << QByteArray(kSectionProject) << false
                                     << QStringList{"20", "0.15", "32", "15", "70", "3", "0", "0", "0"} << true;
    // No error on opening, but the floor height of 0 is below its minimum of 1.5, so the press at
    // the end of the test stays on the system page.
    QTest::addRow("only the mode line") << QByteArray("TRUE\r\n") << true
                                        << QStringList{"0", "0", "0", "0", "0", "0", "0", "0", "0"} << false;
}

void MainWindowTest::openFillsTheEditsAndShowsTheSystemPage()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, riser);
    QFETCH(QStringList, texts);
    QFETCH(bool, passes);

    // Start from the other mode, so that the open has to switch it.
    click("SpeedButton2");
    // Chooses the mode opposite to the file's. Otherwise a window that ignored the mode line could
    // pass by already being right.
    click(riser ? "RadioButton2" : "RadioButton1");
    // The open button is on the start page.
    click("Button_Back");

    m_files->openAnswers.push_back(writeFile(QStringLiteral("project.zv"), content));
    click("SpeedButton1");

    QVERIFY(m_messages->boxes.isEmpty());
    QCOMPARE(page(), 1);
    QVERIFY(shown("Button_Go"));
    QVERIFY(shown("Button_Back"));
    QCOMPARE(modeMismatches(riser), QStringList());
    // Edit and list are matched by number: texts[0] belongs to EditX1 and texts[8] to EditX9. The
    // hidden edits are compared too.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(find<QLineEdit>(qPrintable(QStringLiteral("EditX%1").arg(i + 1)))->text(), texts[i]);

    // The edits show a point, which the checks read as they stand.
    click("Button_Go");
    // The opened texts have to be readable by the same checks that read typed ones, with no
    // editing in between.
    QCOMPARE(page(), passes ? 2 : 1);
}

// The mode line is compared exactly, letter case included: "true" is neither TRUE nor FALSE. The
// file still opens, with neither mode set.
void MainWindowTest::openWithAnUnknownModeLineLeavesBothButtonsClear()
{
    m_files->openAnswers.push_back(
        writeFile(QStringLiteral("odd.zv"), QByteArray(kSectionProject).replace("FALSE", "true")));
    click("SpeedButton1");

    QCOMPARE(page(), 1);
    QVERIFY(!find<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!find<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(!data().RiserMode);
    QVERIFY(!data().SectionMode);
    // The edits stay as the riser mode left them.
    QVERIFY(shown("EditX7"));
    QVERIFY(!shown("EditX6"));

    // With no mode, the system page checks nothing and the section page computes
    // the section branch from the opened count.
    type("EditX7", QStringLiteral("x"));
    // The text in EditX7 is no number, yet the page passes, since neither mode's fields are read.
    click("Button_Go");
    QCOMPARE(page(), 2);
    QVERIFY(m_messages->boxes.isEmpty());
    click("Button_Go");
    QCOMPARE(page(), 3);
    // The section of 20 with the file's 3 compensators gives spans of 20 / 3, rounded to 6.67.
    QCOMPARE(bits(data().SpanLength), bits(zorvik::RoundToHundredths(20.0 / 3.0)));

    // A save then writes the riser flag as it is: not set.
    const QString saved = m_dir->filePath(QStringLiteral("again.zv"));
    m_files->saveAnswers.push_back(saved);
    click("SpeedButton6");
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The odd mode line does not survive a save: it is written as FALSE, which opens as section
    // mode the next time.
    QCOMPARE(file.readLine(), QByteArray("FALSE\r\n"));

    // Picking a mode again works as a click always does.
    click("Button_Back");
    click("Button_Back");
    // The result page is two steps after the system page, hence the two presses before. With
    // neither button checked, a click on one has to set the flag and show its edits.
    click("RadioButton1");
    QVERIFY(data().RiserMode);
    QVERIFY(shown("EditX7"));
}

void MainWindowTest::openCancelledChangesNothing()
{
    // An empty answer stands for a user who closes the file dialog without choosing.
    m_files->openAnswers.push_back(std::nullopt);
    click("SpeedButton1");
    QCOMPARE(page(), 0);
    QVERIFY(m_messages->boxes.isEmpty());
    QVERIFY(data().RiserMode);
    for (const InputField field : zorvik::kAllInputs)
        QCOMPARE(bits(data().input(field)), bits(0));
    // The navigation is still hidden, as befits the start page; opening a project would have shown
    // it.
    QVERIFY(!shown("Button_Go"));
}

void MainWindowTest::openStoppedByABadLineKeepsWhatWasRead()
{
    // A text of its own in the edit that the bad line belongs to, to show that the failed line
    // does not overwrite it.
    type("EditX2", QStringLiteral("0.2"));
    m_files->openAnswers.push_back(writeFile(
        QStringLiteral("bad.zv"), "FALSE\r\n12345\r\n1,5\r\n20000\r\n10000\r\n90000\r\n0\r\n0\r\n0\r\n0\r\n"));
    // The lines are applied one after another and not all at the end. FALSE sets section mode and
    // 12345 becomes 12.345; then "1,5" is not a whole number of thousandths, and the reading
    // stops. What came before is kept, and what follows, the diameter of 20000 included, is not
    // looked at.
    click("SpeedButton1");

    QCOMPARE(m_messages->boxes.size(), 1);
    QCOMPARE(m_messages->boxes.first().kind, Kind::Error);
    QCOMPARE(m_messages->boxes.first().text, QStringLiteral("Invalid numeric input."));
    // The system page is shown after a complete reading only, so the window stays on the start
    // page.
    QCOMPARE(page(), 0);
    QVERIFY(find<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(data().SectionMode);
    QCOMPARE(find<QLineEdit>("EditX1")->text(), QStringLiteral("12.345"));
    QCOMPARE(bits(data().SectionLength), bits(12.345));
    QCOMPARE(find<QLineEdit>("EditX2")->text(), QStringLiteral("0.2"));
    QCOMPARE(find<QLineEdit>("EditX3")->text(), QString());
    QCOMPARE(bits(data().OuterDiameter), bits(0));
}

void MainWindowTest::saveWritesTheCheckedValues()
{
    walkTo(3, false);
    // A count typed in section mode and never confirmed by "Вперед >>" is not saved.
    click("Button_Back");
    click("Button_Back");
    click("RadioButton2");
    type("EditX6", QStringLiteral("5"));
    click("RadioButton1");
    click("Button_Go");
    click("Button_Go");
    QCOMPARE(page(), 3);

    const QString path = m_dir->filePath(QStringLiteral("riser.zv"));
    m_files->saveAnswers.push_back(path);
    click("SpeedButton6");

    QVERIFY(m_messages->boxes.isEmpty());
    QCOMPARE(page(), 3);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, line ends included. Its compensator line is 0,
    // where the unconfirmed 5 would have appeared as 5000. The other values are the ones walkTo
    // types.
    QCOMPARE(file.readAll(), QByteArray(kRiserProject));
}

void MainWindowTest::saveCancelledWritesNothing()
{
    walkTo(3, false);
    m_files->saveAnswers.push_back(std::nullopt);
    click("SpeedButton6");
    QVERIFY(m_messages->boxes.isEmpty());
    QCOMPARE(page(), 3);
    // The folder started out empty, so any file, even an empty one, would have come from the
    // cancelled save.
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

// Hiding, minimising and restoring show the window anew. That must not run the start-up steps
// again, which would lead back to the start page and hide the navigation.
void MainWindowTest::restoringTheWindowKeepsItsPage()
{
    walkTo(2, false);
    m_mainWindow->hide();
    m_mainWindow->showMinimized();
    m_mainWindow->showNormal();
    QCOMPARE(page(), 2);
    QVERIFY(shown("Button_Go"));
    QVERIFY(shown("Button_Back"));
}

// The mode decides which edits are stops: hidden ones are passed over, so riser mode visits EditX7
// to EditX9 and section mode EditX6.
void MainWindowTest::focusMovesThroughThePageThenGoThenBack_data()
{
    QTest::addColumn<bool>("sectionMode");
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QStringList>("order");

    // Of the two radio buttons only the checked one is a tab stop; the arrow
    // keys move between them (arrowKeysChooseTheMode).
    QTest::addRow("system page, riser") << false << 1 << QStringList{"RadioButton1", "EditX7",    "EditX8",
                                                                     "EditX9",       "Button_Go", "Button_Back"};
    QTest::addRow("system page, section")
        << true << 1 << QStringList{"RadioButton2", "EditX6", "Button_Go", "Button_Back"};
    QTest::addRow("section page, section")
        << true << 2 << QStringList{"EditX1", "EditX2", "EditX3", "EditX4", "EditX5", "Button_Go", "Button_Back"};
}

void MainWindowTest::focusMovesThroughThePageThenGoThenBack()
{
    QFETCH(bool, sectionMode);
    QFETCH(int, onPage);
    QFETCH(QStringList, order);

    walkTo(onPage, sectionMode);

    // The focus is set by hand so that the walk starts at a known control; where it lands by
    // itself is tested in typingLandsWhereItBelongs.
    find(qPrintable(order.first()))->setFocus(Qt::TabFocusReason);
    QStringList visited;
    // Each turn notes the control first and then presses Tab, so the list begins with the starting
    // control and there are as many presses as controls. With four stops, the fourth Tab leads
    // from Button_Back round to the first again.
    for (int i = 0; i < order.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
    // Round again to the first control of the page: the picture buttons and the
    // pictures take no focus.
    QCOMPARE(QApplication::focusWidget()->objectName(), order.first());
}

// The expected control is the first edit that the mode reads on that page. With no mode set there
// is no such edit, and the focus goes to the first radio button, where the choice is made.
void MainWindowTest::typingLandsWhereItBelongs_data()
{
    QTest::addColumn<QByteArray>("opened"); // a project opened from the start page, or none: НАЧАТЬ
    QTest::addColumn<bool>("sectionMode");  // without a project: the mode chosen before going on
    QTest::addColumn<int>("onPage");
    QTest::addColumn<bool>("back"); // "<< Назад" from the page after
    QTest::addColumn<QString>("focused");

    QTest::addRow("НАЧАТЬ") << QByteArray() << false << 1 << false << "EditX7";
    QTest::addRow("ОТКРЫТЬ riser") << QByteArray(kRiserProject) << false << 1 << false << "EditX7";
    QTest::addRow("ОТКРЫТЬ section") << QByteArray(kSectionProject) << false << 1 << false << "EditX6";
    QTest::addRow("ОТКРЫТЬ without a mode")
        << QByteArray(kSectionProject).replace("FALSE", "true") << false << 1 << false << "RadioButton1";
    // The two section page rows differ by the mode alone: the length in EditX1 comes first where
    // it is shown, and EditX2 takes its place where it is not.
    QTest::addRow("section page, section") << QByteArray() << true << 2 << false << "EditX1";
    QTest::addRow("section page, riser: no length") << QByteArray() << false << 2 << false << "EditX2";
    QTest::addRow("back to the system page") << QByteArray() << true << 1 << true << "EditX6";
    QTest::addRow("back to the section page") << QByteArray() << false << 2 << true << "EditX2";
}

void MainWindowTest::typingLandsWhereItBelongs()
{
    QFETCH(QByteArray, opened);
    QFETCH(bool, sectionMode);
    QFETCH(int, onPage);
    QFETCH(bool, back);
    QFETCH(QString, focused);

    // focusWidget() answers for the active window only, so without this the result would depend on
    // the window manager.
    m_mainWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_mainWindow.get()));
    if (opened.isEmpty()) {
        // For the rows that go back, the walk goes one page further and returns, so the page has
        // been left and entered again.
        walkTo(back ? onPage + 1 : onPage, sectionMode);
        if (back)
            click("Button_Back");
    } else {
        m_files->openAnswers.push_back(writeFile(QStringLiteral("project.zv"), opened));
        click("SpeedButton1");
    }
    QCOMPARE(page(), onPage);
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QCOMPARE(target->objectName(), focused);
    // The row without a mode ends on a radio button, where there is nothing to type.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        const QString before = edit->text();
        // End puts the cursor behind the text and drops any selection. Without it the 7 could
        // replace a selected text, and the comparison with the old text plus 7 would not hold.
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_7);
        QCOMPARE(edit->text(), before + u'7');
    }
}

void MainWindowTest::arrowKeysChooseTheMode()
{
    walkTo(1, false);
    // The focus goes to the checked button, the one that Tab reaches.
    find("RadioButton1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(find("RadioButton1"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), find("RadioButton2"));
    QVERIFY(find<QRadioButton>("RadioButton2")->isChecked());
    // Moving by key has to do all that a click does: check the other button, set the project's
    // flag and swap the edits.
    QVERIFY(data().SectionMode);
    QVERIFY(shown("EditX6"));
    QVERIFY(!shown("EditX7"));
}

// Pairs keys with pages that have their button and pages that do not. A button on a page out of
// view must not answer: Ctrl+Q on the system page would otherwise end the program.
void MainWindowTest::keysClickOnlyTheButtonsShown_data()
{
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QString>("asked"); // "open", "save" or empty: which file dialog the keys open
    QTest::addColumn<bool>("preview");

    QTest::addRow("start page Ctrl+N") << 0 << "Ctrl+N" << 1 << "" << false;
    // The page stays at 0 because the test answers the file dialog with a cancel.
    QTest::addRow("start page Ctrl+O") << 0 << "Ctrl+O" << 0 << "open" << false;
    QTest::addRow("start page Ctrl+S, no save here") << 0 << "Ctrl+S" << 0 << "" << false;
    QTest::addRow("start page Ctrl+P, no print here") << 0 << "Ctrl+P" << 0 << "" << false;
    QTest::addRow("start page Alt+Left, no back here") << 0 << "Alt+Left" << 0 << "" << false;
    QTest::addRow("system page Ctrl+N, no start here") << 1 << "Ctrl+N" << 1 << "" << false;
    QTest::addRow("system page Ctrl+O, no open here") << 1 << "Ctrl+O" << 1 << "" << false;
    QTest::addRow("system page Ctrl+Q, no exit here") << 1 << "Ctrl+Q" << 1 << "" << false;
    QTest::addRow("system page Alt+Left") << 1 << "Alt+Left" << 0 << "" << false;
    QTest::addRow("section page Alt+Left") << 2 << "Alt+Left" << 1 << "" << false;
    QTest::addRow("result page Ctrl+P") << 3 << "Ctrl+P" << 3 << "" << true;
    QTest::addRow("result page Ctrl+S") << 3 << "Ctrl+S" << 3 << "save" << false;
    QTest::addRow("result page Alt+Left") << 3 << "Alt+Left" << 2 << "" << false;
    QTest::addRow("result page Ctrl+N, no start here") << 3 << "Ctrl+N" << 3 << "" << false;
}

void MainWindowTest::keysClickOnlyTheButtonsShown()
{
    QFETCH(int, onPage);
    QFETCH(QString, keys);
    QFETCH(int, pageAfter);
    QFETCH(QString, asked);
    QFETCH(bool, preview);

    walkTo(onPage, false);
    // A file dialog nobody scripted would be an error box.
    if (asked == QStringLiteral("open"))
        m_files->openAnswers.push_back(std::nullopt);
    // Scripted answers are taken off the list when a dialog is asked for, so the empty lists
    // checked below prove that the expected one did open.
    if (asked == QStringLiteral("save"))
        m_files->saveAnswers.push_back(std::nullopt);
    // The keys go to the window and not to a button, as they would from a keyboard.
    QTest::keySequence(m_mainWindow.get(), QKeySequence(keys));
    // A button's shortcut clicks it a moment later, as a click would look.
    QTest::qWait(250);
    QCOMPARE(page(), pageAfter);
    QVERIFY(m_files->openAnswers.empty() && m_files->saveAnswers.empty());
    QCOMPARE(m_preview->isVisible(), preview);
    QVERIFY(m_mainWindow->isVisible());
    // An unexpected file dialog would show up here, as it would have found no scripted answer.
    QVERIFY(m_messages->boxes.isEmpty());
}

// Enter does the same as "Вперед >>", checks included: a good text leads to the next page, a bad
// one brings the box and stays.
void MainWindowTest::enterInAnEditGoesForward_data()
{
    QTest::addColumn<int>("onPage");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<QString>("message"); // the check's box, if any

    QTest::addRow("system page") << 1 << "EditX9"
                                 << "0.5" << 2 << "";
    QTest::addRow("system page, a wrong number") << 1 << "EditX9"
                                                 << "0,5x" << 1 << utf8("Неверный формат числа.");
    QTest::addRow("section page") << 2 << "EditX5"
                                  << "90" << 3 << "";
    QTest::addRow("section page, too large") << 2 << "EditX5"
                                             << "101" << 2 << utf8("Число больше максимально допустимого значения.");
}

void MainWindowTest::enterInAnEditGoesForward()
{
    QFETCH(int, onPage);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, pageAfter);
    QFETCH(QString, message);

    walkTo(onPage, false);
    // walkTo leaves the target page empty, so its other edits are filled here. Those of the other
    // page are set to the values they had or stay unread. The row's own text comes last, so that
    // nothing overwrites it.
    type("EditX7", QStringLiteral("3"));
    type("EditX8", QStringLiteral("5"));
    type("EditX2", QStringLiteral("0.15"));
    type("EditX3", QStringLiteral("20"));
    type("EditX4", QStringLiteral("10"));
    type(qPrintable(edit), text);
    auto* field = find<QLineEdit>(qPrintable(edit));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(page(), pageAfter);
    if (message.isEmpty()) {
        QVERIFY(m_messages->boxes.isEmpty());
    } else {
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->boxes.first().text, message);
    }
}

void MainWindowTest::aClickOnAModesDescriptionChoosesIt()
{
    walkTo(1, false);
    QVERIFY(find<QRadioButton>("RadioButton1")->isChecked());
    // Label6 describes the section mode and Label2 the riser mode. Each acts as a larger target
    // for its small radio button, which is just 17 pixels square.
    click("Label6");
    QVERIFY(find<QRadioButton>("RadioButton2")->isChecked());
    QVERIFY(!find<QRadioButton>("RadioButton1")->isChecked());
    // The section's compensator count shows with its mode, as after a click on the button.
    QVERIFY(shown("EditX6"));
    QVERIFY(!shown("EditX7"));
    click("Label2");
    QVERIFY(find<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(shown("EditX7"));
    QVERIFY(m_messages->boxes.isEmpty());
}

// The limits named are the ones the checks apply: 1.5 to 10 for the floor height, as in the rows
// of goChecks. Where a quantity has no unit, the text ends with the number.
void MainWindowTest::editsTellWhatTheyAccept_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("tip");

    // The tests run in the C locale, whose decimal separator is a point.
    QTest::addRow("floor height") << "EditX7" << utf8("Допустимые значения: от 1.5 до 10 м");
    QTest::addRow("floor count, no unit") << "EditX8" << utf8("Допустимые значения: от 1 до 100");
    QTest::addRow("compensators") << "EditX6" << utf8("Допустимые значения: от 1 до 9999999");
    QTest::addRow("coefficient") << "EditX2" << utf8("Допустимые значения: от 0.01 до 0.3 мм/м°C");
    QTest::addRow("diameter") << "EditX3" << utf8("Допустимые значения: от 16 до 225 мм");
    QTest::addRow("fluid temperature") << "EditX5" << utf8("Допустимые значения: от 0 до 100 °C");
}

void MainWindowTest::editsTellWhatTheyAccept()
{
    QFETCH(QString, edit);
    QFETCH(QString, tip);
    // The tips are there from the start, whichever page is showing, so no walk through the pages
    // is needed.
    QCOMPARE(find<QLineEdit>(qPrintable(edit))->toolTip(), tip);
}

void MainWindowTest::aCountWithNoDrawingSaysSoInThePreview()
{
    // The calculation itself succeeds: the result page, no box.
    walkTo(3, true, QStringLiteral("1.5"));

    // A count of 1.5 is within its range and can be calculated with, but has no sheet. The preview
    // opens all the same and says so in place of a picture.
    click("SpeedButton5");
    QVERIFY(m_preview->isVisible());
    // Looked up in the preview, because the main window has a control named Image1 as well. The
    // pointers stay in use to the end of the test, across the second calculation.
    auto* image = m_preview->findChild<zorvik::SheetImage*>(QStringLiteral("Image1"));
    const auto* print = m_preview->findChild<QPushButton*>(QStringLiteral("ButtonPrint"));
    const auto* exportButton = m_preview->findChild<QPushButton*>(QStringLiteral("ButtonExport"));
    QVERIFY(image->picture().isNull());
    QVERIFY2(image->notice().startsWith(utf8("Для этого проекта чертежа нет")), qPrintable(image->notice()));
    QVERIFY(!print->isEnabled());
    QVERIFY(!exportButton->isEnabled());
    // Nor do its keys print: a print dialog would be an unexpected modal box.
    QTest::keySequence(m_preview.get(), QKeySequence(QStringLiteral("Ctrl+P")));
    // Gives a shortcut time to act. Had it opened a dialog, the watchdog would report it in
    // cleanup.
    QTest::qWait(100);
    // The notice is on the screen, not only in the widget.
    const QImage shown = image->grab().toImage();
    // Equal sizes mean that the loops below, which count in the image's pixels, cover the whole
    // widget.
    QVERIFY(shown.size() == image->size());
    // Counts the pixels darker than middle grey. An empty sheet area would have next to none,
    // while lines of text give hundreds.
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));

    // A whole count draws its sheet again, with the buttons back.
    click("Button_Back");
    click("Button_Back");
    type("EditX6", QStringLiteral("2"));
    click("Button_Go");
    click("Button_Go");
    // The preview has stayed open all the while and the print button is not pressed again, so it
    // was the new calculation that brought the sheet up to date.
    QCOMPARE(page(), 3);
    QVERIFY(!image->picture().isNull());
    QVERIFY(image->notice().isEmpty());
    QVERIFY(print->isEnabled());
    QVERIFY(exportButton->isEnabled());
}

// The main() made here needs the class definition and not the bodies, so the test defined below
// runs like the others.
QTEST_MAIN(MainWindowTest)
void MainWindowTest::pagesNeededBeforeTheFirstPaintAreMadeThen_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: "НАЧАТЬ" instead of an open
    QTest::addColumn<bool>("riser");
    QTest::addColumn<QString>("editX1");

    // After a plain start EditX1 is empty, while an opened riser project shows its stored length
    // of 0.
    QTest::addRow("start") << QByteArray() << true << QString();
    QTest::addRow("open riser project") << QByteArray(kRiserProject) << true << QStringLiteral("0");
    QTest::addRow("open section project") << QByteArray(kSectionProject) << false << QStringLiteral("20");
}

// A start or an open may come before the pages beyond the first exist, since those normally wait
// for the first paint. Both have to make the pages themselves and then fill them correctly.
void MainWindowTest::pagesNeededBeforeTheFirstPaintAreMadeThen()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, riser);
    QFETCH(QString, editX1);

    // A window that has never been shown, so never painted.
    ScriptedFileChooser files;
    // A window of the test's own, beside the fixture's, which startWindows has already opened. It
    // has its own file chooser and shares the recorder of messages.
    zorvik::MainWindow mainWindow(*m_messages, files);
    zorvik::PreviewWindow preview(*m_messages);
    mainWindow.setPreviewWindow(preview);
    // The functions are called directly, because the buttons of a window not yet shown cannot be
    // clicked.
    if (content.isEmpty()) {
        mainWindow.start();
    } else {
        files.openAnswers.push_back(writeFile(QStringLiteral("early.zv"), content));
        mainWindow.openProject();
    }
    QVERIFY(m_messages->boxes.isEmpty());

    // What the window would show once it is shown.
    const auto control = [&mainWindow](const char* name) {
        return mainWindow.findChild<QWidget*>(QString::fromLatin1(name));
    };
    // In a hidden window isVisible() is false for everything. isVisibleTo() tells instead whether
    // the control would appear once the window does.
    const auto visible = [&mainWindow, &control](const char* name) { return control(name)->isVisibleTo(&mainWindow); };
    QCOMPARE(mainWindow.findChild<QStackedWidget*>(QStringLiteral("PageControl1"))->currentIndex(), 1);
    QVERIFY(visible("Label2"));
    // EditX1 is on the section page, which is not the current one, so it must not show even in
    // section mode.
    QVERIFY(!visible("EditX1"));
    QCOMPARE(static_cast<QRadioButton*>(control("RadioButton1"))->isChecked(), riser);
    QCOMPARE(static_cast<QRadioButton*>(control("RadioButton2"))->isChecked(), !riser);
    QCOMPARE(visible("EditX7"), riser);
    QCOMPARE(visible("EditX6"), !riser);
    QCOMPARE(static_cast<QLineEdit*>(control("EditX1"))->text(), editX1);

    // The first paint does not make the pages again.
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    // The making of pages follows the paint through the event loop, so the loop gets a moment to
    // run it before the count.
    QTest::qWait(10);
    // One edit for each of EditX1 to EditX9. Pages made twice would bring the number to more than
    // nine.
    QCOMPARE(mainWindow.findChildren<QLineEdit*>().size(), 9);
}

#include "MainWindowTest.moc"
