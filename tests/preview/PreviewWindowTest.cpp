// The preview window as a user meets it: its place and look, the sheet at its own
// size, closing and showing again, and printing through scripted printer dialogs.

#include "PreviewWindow.h"
#include "Errors.h"
#include "ModalDialogWatchdog.h"
#include "PdfPages.h"
#include "ProgramWindows.h"
#include "ScriptedPrintDialogs.h"
#include "SheetImage.h"
#include "SheetTestSupport.h"
#include "TestSeams.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <map>
#include <memory>
#include <optional>

using Kind = RecordingMessageSink::Kind;
using Orientation = std::optional<QPageLayout::Orientation>;

// The data columns for an optional orientation are stored through Qt's meta-type system, which has
// to know the type by this name. The macro specialises a Qt template, so it stays at global scope,
// before the anonymous namespace and before the first addColumn<Orientation>.
Q_DECLARE_METATYPE(Orientation)

namespace {

// Reads the bytes of a literal as UTF-8, which Cyrillic captions need; fromLatin1 would turn each
// of their letters into two wrong characters.
QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}

// A sheet whose every corner and middle has its own colour, so that a shifted,
// scaled or cropped copy does not pass for it.
QImage patternSheet(QSize size, QColor ground = Qt::red)
{
    // QImage compares the pixel format along with the size, so the tests convert a grabbed widget
    // to this same Format_RGB32 before comparing it with a sheet.
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(ground);
    QPainter painter(&sheet);
    // The corner marks are 7 wide and 5 high, so swapped axes show up too. On a 400 x 250 sheet
    // the green one covers x 393 to 399, the yellow one y 245 to 249, and the black one starts at
    // (200, 125). Tests that sample a single pixel of the ground colour must keep clear of these
    // places.
    painter.fillRect(0, 0, 7, 5, Qt::blue);
    painter.fillRect(size.width() - 7, 0, 7, 5, Qt::green);
    painter.fillRect(0, size.height() - 5, 7, 5, Qt::yellow);
    painter.fillRect(size.width() - 7, size.height() - 5, 7, 5, Qt::magenta);
    painter.fillRect(size.width() / 2, size.height() / 2, 3, 3, Qt::black);
    return sheet;
}

// Looks for an exact match and stops at the first one, so it suits screen grabs but not pages that
// went through pdftoppm. An empty image contains no colour and gives false.
bool containsColour(const QImage& image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// pdftoppm may shade a colour by a step; what matters is whose pixel it is.
bool isSheetRed(QColor c)
{
    return c.red() > 240 && c.green() < 16 && c.blue() < 16;
}

// The counterpart of isSheetRed with the same tolerance: every channel must be at least 241. A
// pure red pixel fails on green and blue, so the two can't both hold for one pixel.
bool isPaperWhite(QColor c)
{
    return c.red() > 240 && c.green() > 240 && c.blue() > 240;
}

// One pixel that isn't near white is enough to make the page not blank. An image without pixels
// counts as blank, so the caller first checks that the page was rendered at all.
bool isBlankPage(const QImage& page)
{
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (!isPaperWhite(page.pixelColor(x, y)))
                return false;
    return true;
}

} // namespace

// Qt Test runs init and cleanup around every test function, and around every row of one that has
// data, so no window, scripted answer or recorded message passes from one run to the next. Print
// tests queue an answer in m_dialogs, press a control of m_preview, and then look at m_messages
// and at the PDF written to m_dir.
class PreviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAsDesigned();
    void controlsMadeWhenFirstUsed_data();
    void controlsMadeWhenFirstUsed();
    void layoutFollowsTheWindowSize_data();
    void layoutFollowsTheWindowSize();
    void tabOrder();
    void sheetAtOneScreenPixelPerSheetPixel();
    void newCompositionChangesTheOpenPreviewAtOnce();
    void draggingAThumbMovesTheSheetAtOnce_data();
    void draggingAThumbMovesTheSheetAtOnce();
    void closingHidesAndKeepsSheetAndScrollPosition_data();
    void closingHidesAndKeepsSheetAndScrollPosition();

    void printsOnePageInTheSheetsOrientation_data();
    void printsOnePageInTheSheetsOrientation();
    void ctrlPPrintsAsPrintDoes();
    void zoom_data();
    void zoom();
    void cancelledPrintDialogPrintsNothing();
    void printerSettingsLastForTheRun();
    void printAddsTheNoteWhenAsked_data();
    void printAddsTheNoteWhenAsked();
    void noteChoiceKeptBetweenRuns();
    void printErrorsReachTheDefaultErrorDisplay_data();
    void printErrorsReachTheDefaultErrorDisplay();

private:
    QPushButton* button(const char* name) const;
    QScrollArea* scrollBox() const;
    QCheckBox* noteBox() const;
    QWidget* image() const;
    void showPreview();
    QString pdfPath(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }

    // The watchdog is the one helper held by value: it lives as long as the test object, and
    // cleanup empties its list after each run.
    ModalDialogWatchdog m_watchdog;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessageSink> m_messages;
    std::unique_ptr<ScriptedPrintDialogs> m_dialogs;
    // Declared after the sink and the dialogs it is constructed with, so that it is destroyed
    // before them.
    std::unique_ptr<zorvik::PreviewWindow> m_preview;
};

// The order matters: the window is built last because it is handed the message sink and the
// dialogs made just before it. By then the previous window is already gone, since cleanup resets
// it, so replacing the two objects here doesn't pull them from under a living window.
void PreviewWindowTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_messages = std::make_unique<RecordingMessageSink>();
    m_dialogs = std::make_unique<ScriptedPrintDialogs>();
    m_preview = std::make_unique<zorvik::PreviewWindow>(*m_messages, *m_dialogs);
}

void PreviewWindowTest::cleanup()
{
    // The list is taken first and judged last. A failing QVERIFY2 returns from the function at
    // once, so a check placed before the reset would leave the window alive into the next init.
    const QStringList unexpected = m_watchdog.takeUnexpected();
    m_preview.reset();
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("unexpected modal dialogs: ") + unexpected.join(u", ")));
}

// Finds a button by its object name, not its caption. A missing one ends the program through
// qFatal, because the QVERIFY macros return without a value and can't be used in a function that
// returns a pointer.
QPushButton* PreviewWindowTest::button(const char* name) const
{
    auto* found = m_preview->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no button %s", name);
    return found;
}

QScrollArea* PreviewWindowTest::scrollBox() const
{
    auto* found = m_preview->findChild<QScrollArea*>(QStringLiteral("ScrollBox1"));
    if (!found)
        qFatal("no ScrollBox1");
    return found;
}

QCheckBox* PreviewWindowTest::noteBox() const
{
    auto* found = m_preview->findChild<QCheckBox*>(QStringLiteral("CheckNote"));
    if (!found)
        qFatal("no CheckNote");
    return found;
}

// Goes through the scroll box instead of searching by name, so it also proves that Image1 is the
// widget being scrolled. The positions the tests read from it are therefore relative to the
// viewport and turn negative after scrolling.
QWidget* PreviewWindowTest::image() const
{
    QWidget* found = scrollBox()->widget();
    if (!found || found->objectName() != QStringLiteral("Image1"))
        qFatal("ScrollBox1 does not hold Image1");
    return found;
}

// Waits until the window is active, since focus checks and keyboard shortcuts depend on that. It
// is also used to bring a closed window back.
void PreviewWindowTest::showPreview()
{
    m_preview->show();
    QApplication::setActiveWindow(m_preview.get());
    QVERIFY(QTest::qWaitForWindowActive(m_preview.get()));
}

void PreviewWindowTest::windowAsDesigned()
{
    QVERIFY(m_preview->isHidden());
    QCOMPARE(m_preview->windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(m_preview->pos(), QPoint(454, 157));
    QCOMPARE(m_preview->size(), QSize(721, 655));
    // Non-modal, so that an open preview doesn't block the program's other windows.
    QCOMPARE(m_preview->windowModality(), Qt::NonModal);

    const Qt::WindowFlags flags = m_preview->windowFlags();
    QVERIFY(flags.testFlag(Qt::Window));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // A minimum of zero and a maximum of QWIDGETSIZE_MAX are Qt's values for no limit; the layout
    // test depends on this when it shrinks the window to 500 x 300.
    QCOMPARE(m_preview->minimumSize(), QSize(0, 0));
    QCOMPARE(m_preview->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    QVERIFY(m_preview->autoFillBackground());
    QCOMPARE(m_preview->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    QCOMPARE(m_preview->font().pixelSize(), 11);

    QCOMPARE(button("ButtonPrint")->text(), utf8("ПЕЧАТЬ"));
    QCOMPARE(button("Button2")->text(), utf8("Настройки принтера"));
    QCOMPARE(button("Button1")->text(), utf8("ЗАКРЫТЬ"));

    // The size of the image before any picture is set. It is wider than tall, which agrees with
    // the landscape page expected when an empty sheet is printed from the start.
    QCOMPARE(image()->geometry(), QRect(0, 0, 289, 169));
    // With a resizable widget the scroll area would stretch the image to the viewport, and the
    // sheet would lose its own size.
    QVERIFY(!scrollBox()->widgetResizable());
}

// What a window's controls are: each child's name, class, place, text, state,
// visibility and tab neighbour.
QStringList describeControls(const QWidget& window)
{
    QStringList lines;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // A child without a name couldn't be told apart in the list, so it is left out.
        if (child->objectName().isEmpty())
            continue;
        const auto* button = qobject_cast<const QAbstractButton*>(child);
        // Each arg call fills the lowest numbered placeholders still left, so the order of the
        // calls must follow the numbers. The flags come out as 1 or 0, and a control that isn't a
        // button gets an empty text.
        lines << QStringLiteral("%1 %2 %3,%4 %5x%6 '%7' enabled=%8 visible=%9 next=%10 description='%11'")
                     .arg(child->objectName(), QString::fromLatin1(child->metaObject()->className()))
                     .arg(child->x())
                     .arg(child->y())
                     .arg(child->width())
                     .arg(child->height())
                     .arg(button ? button->text() : QString())
                     .arg(child->isEnabled())
                     .arg(child->isVisible())
                     .arg(child->nextInFocusChain()->objectName(), child->accessibleDescription());
    }
    // findChildren follows the order in the object tree, which may differ between two windows with
    // equal controls. Sorting makes the lists comparable whatever order the controls were made in.
    lines.sort();
    return lines;
}

void PreviewWindowTest::controlsMadeWhenFirstUsed_data()
{
    QTest::addColumn<QString>("firstUse");
    // The string is both the row's name and the key into the map of actions in the test, so a new
    // use has to be added in both places. addRow takes a printf format, hence the "%s".
    for (const char* use : {"show", "sheet", "sheet-missing", "zoom-to-fit", "actual-size", "make-controls"})
        QTest::addRow("%s", use) << QString::fromLatin1(use);
}

void PreviewWindowTest::controlsMadeWhenFirstUsed()
{
    QFETCH(QString, firstUse);
    const std::map<QString, std::function<void(zorvik::PreviewWindow&)>> uses = {
        {QStringLiteral("show"), [](zorvik::PreviewWindow& window) { window.show(); }},
        {QStringLiteral("sheet"), [](zorvik::PreviewWindow& window) { window.sheet(); }},
        {QStringLiteral("sheet-missing"), [](zorvik::PreviewWindow& window) { window.setSheetMissing(true); }},
        {QStringLiteral("zoom-to-fit"), [](zorvik::PreviewWindow& window) { window.zoomToFit(); }},
        {QStringLiteral("actual-size"), [](zorvik::PreviewWindow& window) { window.zoomToActualSize(); }},
        {QStringLiteral("make-controls"), [](zorvik::PreviewWindow& window) { window.makeControls(); }},
    };
    // An unknown key makes at() throw, so a row without an action can't pass unnoticed.
    const auto use = uses.at(firstUse);

    // This window is told to put off its controls, and the next line proves that it starts with no
    // child widgets. Merely constructing it must not count as a use.
    zorvik::PreviewWindow later(*m_messages, *m_dialogs, nullptr, zorvik::PreviewWindow::Controls::WhenFirstUsed);
    QVERIFY(later.findChildren<QWidget*>().isEmpty());
    use(later);
    // The same action is applied to the window from init, so the two differ only in when their
    // controls were made. Without it the "show" row, for one, would compare visible controls with
    // hidden ones.
    use(*m_preview);
    QVERIFY(later.findChild<QScrollArea*>(QStringLiteral("ScrollBox1")));
    QCOMPARE(describeControls(later), describeControls(*m_preview));
    QCOMPARE(later.isVisible(), m_preview->isVisible());
}

void PreviewWindowTest::layoutFollowsTheWindowSize_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::addColumn<QRect>("scrollBox1");
    QTest::addColumn<QRect>("button1");

    // The scroll box starts below a 40 pixel strip and takes the rest: 655 - 40 = 615. Button1
    // keeps its distance from the right edge, so its left side is the width less 102: 721 - 102 =
    // 619, and 1000 - 102 = 898.
    QTest::addRow("as-designed") << QSize(721, 655) << QRect(0, 40, 721, 615) << QRect(619, 8, 97, 25);
    QTest::addRow("larger") << QSize(1000, 800) << QRect(0, 40, 1000, 760) << QRect(898, 8, 97, 25);
    QTest::addRow("smaller") << QSize(500, 300) << QRect(0, 40, 500, 260) << QRect(398, 8, 97, 25);
    QTest::addRow("only-wider") << QSize(900, 655) << QRect(0, 40, 900, 615) << QRect(798, 8, 97, 25);
    QTest::addRow("only-taller") << QSize(721, 900) << QRect(0, 40, 721, 860) << QRect(619, 8, 97, 25);
}

void PreviewWindowTest::layoutFollowsTheWindowSize()
{
    QFETCH(QSize, windowSize);
    QFETCH(QRect, scrollBox1);
    QFETCH(QRect, button1);

    showPreview();
    // Resized twice so that the layout is the size's and not left from the first one.
    m_preview->resize(640, 480);
    m_preview->resize(windowSize);
    // The window system may apply a new size later, so the test waits for it before reading any
    // geometry.
    QTRY_COMPARE(m_preview->size(), windowSize);

    QCOMPARE(scrollBox()->geometry(), scrollBox1);
    QCOMPARE(button("Button1")->geometry(), button1);
    // QRect::right() is the last pixel inside the rectangle, not the one after it, hence the extra
    // 1. At the designed width this is 721 - 715 - 1 = 5.
    QCOMPARE(m_preview->width() - button("Button1")->geometry().right() - 1, 5);
    QCOMPARE(button("ButtonPrint")->geometry(), QRect(8, 8, 97, 25));
    QCOMPARE(button("Button2")->geometry(), QRect(112, 8, 145, 25));
    QCOMPARE(button("ButtonExport")->geometry(), QRect(264, 8, 80, 25));
    QCOMPARE(image()->pos(), QPoint(0, 0));

    // From the designed width up, the row's controls lie side by side, each
    // wide enough for its text.
    QVERIFY(noteBox()->width() >= noteBox()->sizeHint().width());
    // Below the designed width only the fixed places and the width of the note box are checked;
    // the controls of the row may then meet, as Button1 moves left with the window edge.
    if (windowSize.width() < 721)
        return;
    // The push buttons are gathered by type, not by name, so a button added to the window later is
    // checked as well.
    QList<QAbstractButton*> row = {noteBox()};
    for (auto* pushButton : m_preview->findChildren<QPushButton*>())
        row << pushButton;
    for (QAbstractButton* control : row) {
        // The caption needs its own width in the control's font plus 8 pixels to spare.
        QVERIFY2(control->width() >= control->fontMetrics().horizontalAdvance(control->text()) + 8,
                 qPrintable(control->objectName()));
        for (QAbstractButton* other : row)
            QVERIFY2(control == other || !control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
    }
}

void PreviewWindowTest::tabOrder()
{
    // A composed sheet, so that "ЭКСПОРТ…" takes the focus too.
    m_preview->sheet().setScene(std::make_shared<const zorvik::SheetScene>());
    // The picture and the scene are set separately: the picture is what is shown, and the scene is
    // what makes the sheet count as composed.
    m_preview->sheet().setPicture(patternSheet(QSize(400, 250)));
    showPreview();
    // Starting on the scroll box makes the seven presses a closed round: the six stops in order,
    // then ButtonPrint again after the scroll box. The zoom buttons are missing from the list
    // because they take no focus.
    scrollBox()->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(scrollBox()));
    const QList<QWidget*> expected = {button("ButtonPrint"),  button("Button1"), button("Button2"),
                                      button("ButtonExport"), noteBox(),         scrollBox(),
                                      button("ButtonPrint")};
    for (QWidget* next : expected) {
        // The key goes to whichever widget has the focus now, as real typing does, so a wrong step
        // shows at the stop where it happens.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void PreviewWindowTest::sheetAtOneScreenPixelPerSheetPixel()
{
    const QImage sheet = patternSheet(QSize(400, 250));
    m_preview->sheet().setPicture(sheet);
    showPreview();

    QCOMPARE(image()->size(), sheet.size());
    QCOMPARE(image()->pos(), QPoint(0, 0));
    // An exact comparison of the whole image, which fails on any scaling, shift or smoothing. The
    // grab is converted first because images of different formats are never equal.
    QCOMPARE(image()->grab().toImage().convertToFormat(QImage::Format_RGB32), sheet);
    // The whole sheet fits, so there is nothing to scroll.
    QVERIFY(!scrollBox()->horizontalScrollBar()->isVisible());
    QVERIFY(!scrollBox()->verticalScrollBar()->isVisible());
}

void PreviewWindowTest::newCompositionChangesTheOpenPreviewAtOnce()
{
    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    showPreview();

    const QImage next = patternSheet(QSize(600, 900), Qt::cyan);
    m_preview->sheet().setPicture(next);
    // Nothing runs the event loop between setting the picture and this check, so the resize has to
    // happen within setPicture itself.
    QCOMPARE(image()->size(), next.size());
    QCOMPARE(image()->grab().toImage().convertToFormat(QImage::Format_RGB32), next);
    // Looks through the viewport instead of the image widget. The point (100, 100) lies in the
    // ground colour, clear of the corner marks and of the black one at (300, 450).
    QCOMPARE(scrollBox()->viewport()->grab().toImage().pixelColor(100, 100), QColor(Qt::cyan));

    // No template matched: the picture is empty and keeps the size it last had.
    m_preview->sheet().clearPicture();
    QCOMPARE(image()->size(), next.size());
    QVERIFY(m_preview->sheet().picture().isNull());
    QVERIFY(!containsColour(scrollBox()->viewport()->grab().toImage(), Qt::cyan));
}

void PreviewWindowTest::draggingAThumbMovesTheSheetAtOnce_data()
{
    QTest::addColumn<Qt::Orientation>("direction");
    QTest::addRow("horizontal") << Qt::Horizontal;
    QTest::addRow("vertical") << Qt::Vertical;
}

void PreviewWindowTest::draggingAThumbMovesTheSheetAtOnce()
{
    QFETCH(Qt::Orientation, direction);

    // Larger than the view both ways. The designed scroll box is 721 x 615, which leaves at least
    // 779 pixels to scroll across and 585 down, so the position 200 is within reach of both bars.
    m_preview->sheet().setPicture(patternSheet(QSize(1500, 1200)));
    showPreview();
    QScrollBar* bar =
        direction == Qt::Horizontal ? scrollBox()->horizontalScrollBar() : scrollBox()->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    QVERIFY(bar->maximum() > 200);

    // The thumb is held down and moved: the sheet follows before it is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(200);
    // With the slider held down, the value follows its position only while the bar's tracking is
    // on. Without tracking it would change on release, and this line would fail.
    QCOMPARE(bar->value(), 200);
    QCOMPARE(direction == Qt::Horizontal ? image()->x() : image()->y(), -200);
    bar->setSliderDown(false);
    QCOMPARE(bar->value(), 200);
}

void PreviewWindowTest::closingHidesAndKeepsSheetAndScrollPosition_data()
{
    QTest::addColumn<QString>("how"); // the button, the title bar or the keys
    QTest::addRow("ЗАКРЫТЬ") << "ЗАКРЫТЬ";
    QTest::addRow("title-bar-close") << "title bar";
    QTest::addRow("Esc") << "Esc";
    QTest::addRow("Ctrl+W") << "Ctrl+W";
}

void PreviewWindowTest::closingHidesAndKeepsSheetAndScrollPosition()
{
    QFETCH(QString, how);

    const QImage sheet = patternSheet(QSize(1500, 1200));
    m_preview->sheet().setPicture(sheet);
    showPreview();
    QTRY_VERIFY(scrollBox()->verticalScrollBar()->isVisible());
    // Two different offsets, both within range for this sheet, so that swapped or reset bars would
    // be noticed after the window is shown again.
    scrollBox()->horizontalScrollBar()->setValue(333);
    scrollBox()->verticalScrollBar()->setValue(444);
    // A QPointer turns null when its object is deleted. The check after closing thus tells a
    // hidden window from one that deletes itself on close, before m_preview is used again.
    QPointer<zorvik::PreviewWindow> window = m_preview.get();

    // close() sends the same close event as the title bar's button and returns true only if the
    // window accepts it. The remaining rows hold key sequences, which QKeySequence parses from the
    // text.
    if (how == QStringLiteral("title bar"))
        QVERIFY(m_preview->close());
    else if (how == QString::fromUtf8("ЗАКРЫТЬ"))
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
    else
        QTest::keySequence(m_preview.get(), QKeySequence(how));

    QVERIFY(window);
    QVERIFY(m_preview->isHidden());

    showPreview();
    QCOMPARE(m_preview->sheet().picture(), sheet);
    QCOMPARE(scrollBox()->horizontalScrollBar()->value(), 333);
    QCOMPARE(scrollBox()->verticalScrollBar()->value(), 444);
    QCOMPARE(image()->pos(), QPoint(-333, -444));
    QVERIFY(m_messages->boxes.isEmpty());
}

void PreviewWindowTest::printsOnePageInTheSheetsOrientation_data()
{
    QTest::addColumn<QSize>("sheetSize");
    QTest::addColumn<bool>("emptied");
    QTest::addColumn<Orientation>("dialogChoice");
    QTest::addColumn<Orientation>("settingsChoice");
    QTest::addColumn<bool>("landscape");

    const Orientation none;
    const Orientation portrait = QPageLayout::Portrait;
    const Orientation landscape = QPageLayout::Landscape;
    // The sheet alone decides the page: landscape only if it is wider than tall, so 801 x 800
    // gives landscape and 800 x 800 portrait. A choice made in either dialog is overruled, and an
    // emptied sheet still prints in the orientation of the last picture.
    QTest::addRow("wide") << QSize(1000, 700) << false << none << none << true;
    QTest::addRow("tall") << QSize(700, 1000) << false << none << none << false;
    QTest::addRow("square") << QSize(800, 800) << false << none << none << false;
    QTest::addRow("one-pixel-wider") << QSize(801, 800) << false << none << none << true;
    QTest::addRow("wide-over-portrait-in-dialog") << QSize(1000, 700) << false << portrait << none << true;
    QTest::addRow("tall-over-landscape-in-dialog") << QSize(700, 1000) << false << landscape << none << false;
    QTest::addRow("wide-over-portrait-in-settings") << QSize(1000, 700) << false << none << portrait << true;
    QTest::addRow("square-over-landscape-in-settings") << QSize(800, 800) << false << none << landscape << false;
    QTest::addRow("emptied-after-wide") << QSize(1000, 700) << true << none << none << true;
    QTest::addRow("emptied-after-tall") << QSize(700, 1000) << true << none << none << false;
    QTest::addRow("empty-from-the-start") << QSize() << true << none << none << true;
}

void PreviewWindowTest::printsOnePageInTheSheetsOrientation()
{
    QFETCH(QSize, sheetSize);
    QFETCH(bool, emptied);
    QFETCH(Orientation, dialogChoice);
    QFETCH(Orientation, settingsChoice);
    QFETCH(bool, landscape);

    // The "empty-from-the-start" row carries an invalid QSize, so no picture is ever set there and
    // only the clearing runs.
    if (sheetSize.isValid())
        m_preview->sheet().setPicture(patternSheet(sheetSize));
    if (emptied)
        m_preview->sheet().clearPicture();
    showPreview();

    if (settingsChoice) {
        m_dialogs->setupAnswers.push_back(choosePaper(QPageSize::A4, *settingsChoice));
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
    }
    const QString pdf = pdfPath("sheet.pdf");
    // The answer has to be queued before the click, because the dialog is asked for while the
    // click is being handled.
    m_dialogs->printAnswers.push_back(dialogChoice ? printToPdf(pdf, *dialogChoice) : printToPdf(pdf));
    QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);

    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
    // An empty queue proves that the dialog was really opened and its answer used.
    QVERIFY(m_dialogs->printAnswers.empty());
    QVERIFY(m_dialogs->setupAnswers.empty());
    const PdfPages pages = readPdfPages(pdf);
    QCOMPARE(pages.count, 1);
    QCOMPARE(pages.landscape(), landscape);
    // Takes the longer side, so one number serves both orientations: A4 is 297 mm long, which is
    // 841.9 points.
    QCOMPARE(qRound(qMax(pages.width, pages.height)), 842); // A4

    // The page carries the sheet in the window, or stays blank when it is empty.
    const QImage page = renderFirstPage(pdf, 20);
    QVERIFY(!page.isNull());
    if (emptied) {
        QVERIFY(isBlankPage(page));
    } else {
        // Despite its name the point lies a third of the way in, not in the centre, where
        // patternSheet puts the black mark. At 20 dpi a landscape A4 page is about 234 x 165
        // pixels, so the pixel read is near (78, 55).
        const QColor middle = page.pixelColor(page.width() / 3, page.height() / 3);
        QVERIFY2(isSheetRed(middle), qPrintable(middle.name()));
    }
    QVERIFY(m_preview->isVisible());
}

void PreviewWindowTest::ctrlPPrintsAsPrintDoes()
{
    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    showPreview();
    const QString pdf = pdfPath("sheet.pdf");
    m_dialogs->printAnswers.push_back(printToPdf(pdf));
    QTest::keySequence(m_preview.get(), QKeySequence(QStringLiteral("Ctrl+P")));
    QVERIFY(m_dialogs->printAnswers.empty());
    QVERIFY(QFile::exists(pdf));
    QVERIFY(m_messages->boxes.isEmpty());
    // The shortcuts are also announced to assistive tools through these descriptions. They must be
    // kept in step with the keys that really work, which this test and the closing test press.
    QCOMPARE(button("ButtonPrint")->accessibleDescription(), QStringLiteral("Ctrl+P"));
    QCOMPARE(button("Button1")->accessibleDescription(), QStringLiteral("Esc, Ctrl+W"));
}

void PreviewWindowTest::zoom_data()
{
    QTest::addColumn<QStringList>("actions"); // keys, "wheel up", "wheel down" or a button's name
    QTest::addColumn<qreal>("zoom");

    // addRow treats the name as a printf format, so a percent sign is doubled. One step in
    // multiplies the zoom by 1.25 and one step out divides it by the same: 1 / 1.25 = 0.8, and a
    // second step gives 0.64.
    QTest::addRow("opens at 100 %%") << QStringList() << qreal(1);
    QTest::addRow("Ctrl+plus") << QStringList{"Ctrl++"} << qreal(1.25);
    QTest::addRow("Ctrl+equals") << QStringList{"Ctrl+="} << qreal(1.25);
    QTest::addRow("Ctrl+minus") << QStringList{"Ctrl+-"} << qreal(0.8);
    QTest::addRow("Ctrl+wheel up") << QStringList{"wheel up"} << qreal(1.25);
    QTest::addRow("Ctrl+wheel down twice") << QStringList{"wheel down", "wheel down"} << qreal(0.64);
    QTest::addRow("Ctrl+0 back to 100 %%") << QStringList{"Ctrl++", "Ctrl++", "Ctrl+0"} << qreal(1);
    QTest::addRow("100 %% button") << QStringList{"Ctrl+-", "ButtonActualSize"} << qreal(1);
    // As large as the scroll box shows the 1000 x 700 sheet whole (found below).
    QTest::addRow("fit to the window") << QStringList{"ButtonFit"} << qreal(0);
}

void PreviewWindowTest::zoom()
{
    QFETCH(QStringList, actions);
    QFETCH(qreal, zoom);

    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    showPreview();
    for (const QString& action : actions) {
        if (action.startsWith(QStringLiteral("wheel"))) {
            QWidget* view = scrollBox()->viewport();
            const QPointF at = view->rect().center();
            // Qt counts wheel turns in eighths of a degree, and 120 is one notch of a common
            // mouse, so each action here is one zoom step.
            const int delta = action.endsWith(QStringLiteral("up")) ? 120 : -120;
            // The pixel delta is left empty, so only the angle speaks for the turn. Ctrl is part
            // of the event itself; no key needs to be held down.
            QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(view, &wheel);
        } else if (action.startsWith(QStringLiteral("Button"))) {
            QTest::mouseClick(button(qPrintable(action)), Qt::LeftButton);
        } else {
            QTest::keySequence(m_preview.get(), QKeySequence(action));
        }
    }
    // Looked up as a SheetImage because image() returns a plain QWidget, which has no zoom().
    auto* image = m_preview->findChild<zorvik::SheetImage*>(QStringLiteral("Image1"));
    if (actions.contains(QStringLiteral("ButtonFit"))) {
        // The size the viewport would have with both scroll bars hidden. Measuring the current
        // viewport would make the result depend on bars that disappear once the sheet fits.
        const QSize room = scrollBox()->maximumViewportSize();
        QVERIFY(image->width() <= room.width() && image->height() <= room.height());
        QVERIFY(image->width() == room.width() || image->height() == room.height());
        // The tighter side decides. If the room is 721 x 615, the ratios are 0.721 and about
        // 0.879, so the zoom is 0.721 and the width is filled.
        QVERIFY(qAbs(image->zoom() - qMin(room.width() / 1000.0, room.height() / 700.0)) < 1e-9);
        QTRY_VERIFY(!scrollBox()->horizontalScrollBar()->isVisible() && !scrollBox()->verticalScrollBar()->isVisible());
    } else {
        // Repeated steps gather rounding errors, so the zoom is compared with a tolerance; the
        // size in pixels must be exact, for example 640 x 448 at 0.64.
        QVERIFY(qAbs(image->zoom() - zoom) < 1e-9);
        QCOMPARE(image->size(), (QSizeF(1000, 700) * zoom).toSize());
    }
    QVERIFY(m_messages->boxes.isEmpty());
    // The zoom buttons leave the keyboard order as it was.
    QCOMPARE(button("ButtonFit")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button("ButtonActualSize")->focusPolicy(), Qt::NoFocus);
}

void PreviewWindowTest::cancelledPrintDialogPrintsNothing()
{
    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    showPreview();
    const QString pdf = pdfPath("sheet.pdf");
    m_dialogs->printAnswers.push_back(printToPdf(pdf));
    QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);
    QVERIFY(QFile::exists(pdf));
    // The first print's file is removed so that a file found after the cancel can only come from
    // the cancelled print.
    QVERIFY(QFile::remove(pdf));

    // The printer still names the file from the first print; a cancel must not write it.
    m_dialogs->printAnswers.push_back(cancel());
    QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);

    QVERIFY(m_dialogs->printAnswers.empty());
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(m_messages->boxes.isEmpty());
    QVERIFY(m_preview->isVisible());
}

void PreviewWindowTest::printerSettingsLastForTheRun()
{
    showPreview();
    m_dialogs->setupAnswers.push_back(choosePaper(QPageSize::A5, QPageLayout::Portrait));
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    // A cancelled setup afterwards takes nothing back.
    m_dialogs->setupAnswers.push_back(cancel());
    QTest::mouseClick(button("Button2"), Qt::LeftButton);

    struct Print {
        QSize sheet;
        const char* file;
        bool landscape;
    };
    // The wide sheet after the tall one shows that the orientation is worked out anew for each
    // print, while the A5 paper from the setup dialog stays.
    for (const Print& print : {Print{QSize(1000, 700), "wide.pdf", true}, Print{QSize(700, 1000), "tall.pdf", false},
                               Print{QSize(1200, 300), "wide-again.pdf", true}}) {
        m_preview->sheet().setPicture(patternSheet(print.sheet));
        m_dialogs->printAnswers.push_back(printToPdf(pdfPath(print.file)));
        QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);

        const PdfPages pages = readPdfPages(pdfPath(print.file));
        QCOMPARE(pages.count, 1);
        QCOMPARE(pages.landscape(), print.landscape);
        // A5: 420 x 595 points.
        QCOMPARE(qRound(qMin(pages.width, pages.height)), 420);
        QCOMPARE(qRound(qMax(pages.width, pages.height)), 595);
    }

    // Every dialog worked on the one printer of the window.
    QCOMPARE(m_dialogs->printers.size(), 5);
    for (const QPrinter* printer : std::as_const(m_dialogs->printers))
        QCOMPARE(printer, m_dialogs->printers.first());
    QVERIFY(m_messages->boxes.isEmpty());
}

void PreviewWindowTest::printAddsTheNoteWhenAsked_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("composed");
    QTest::addColumn<bool>("noted");
    QTest::addRow("not-asked") << false << true << false;
    QTest::addRow("asked") << true << true << true;
    // Nothing composed yet: there is no project to write a note of.
    QTest::addRow("asked-without-a-project") << true << false << false;
}

void PreviewWindowTest::printAddsTheNoteWhenAsked()
{
    QFETCH(bool, ticked);
    QFETCH(bool, composed);
    QFETCH(bool, noted);

    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    // The project data is set apart from the picture, so the sheet can be printed in every row
    // while only a composed project gives the note something to say.
    if (composed)
        m_preview->setProjectData(zorvik::test::sectionProject(3));
    showPreview();
    QVERIFY(!noteBox()->isChecked());
    // Starts listening before the click. The signal must come once when the box is ticked and not
    // at all when it is left alone.
    QSignalSpy changes(m_preview.get(), &zorvik::PreviewWindow::addsNoteChanged);
    if (ticked)
        QTest::mouseClick(noteBox(), Qt::LeftButton);
    QCOMPARE(m_preview->addsNote(), ticked);
    QCOMPARE(changes.count(), ticked ? 1 : 0);

    const QString pdf = pdfPath("sheet.pdf");
    m_dialogs->printAnswers.push_back(printToPdf(pdf));
    QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);
    QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));

    // The sheet first, in its own orientation; the note after it on portrait A4.
    const QList<QSizeF> pages = readPageSizes(pdf);
    QVERIFY(!pages.isEmpty());
    // The note is recognised by the extra pages, in both directions: with it there is more than
    // one page, without it exactly one.
    QCOMPARE(pages.size() > 1, noted);
    QCOMPARE(qRound(pages[0].width()), 842);
    for (qsizetype i = 1; i < pages.size(); ++i)
        QCOMPARE(QSize(qRound(pages[i].width()), qRound(pages[i].height())), QSize(595, 842));
    const QString text = readPdfText(pdf);
    QCOMPARE(text.contains(QStringLiteral("Расчётная записка")), noted);
    if (noted) {
        QVERIFY(text.contains(QStringLiteral("участок трубопровода с 3 компенсаторами")));
        QVERIFY(text.contains(QStringLiteral("Проект: без имени")));
        // The note numbers its own pages and leaves the sheet out: in a PDF of three pages its
        // first page says 1 of 2.
        QVERIFY(text.contains(QStringLiteral("Лист 1 из %1").arg(pages.size() - 1)));
    }
}

void PreviewWindowTest::noteChoiceKeptBetweenRuns()
{
    // The program's own windows keep the choice in the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir->path());
    {
        // The block destroys the first set of windows before the second is made, so the choice can
        // only travel through the stored settings. The folder is fresh for this test, which also
        // keeps the user's real settings out of it.
        zorvik::ProgramWindows first;
        QCOMPARE(first.previewWindow().addsNote(), false);
        // The check box is looked up right after this call, so the controls must exist by then;
        // findChild would otherwise give null.
        first.previewWindow().makeControls();
        first.previewWindow().findChild<QCheckBox*>(QStringLiteral("CheckNote"))->click();
        QCOMPARE(first.previewWindow().addsNote(), true);
    }
    {
        zorvik::ProgramWindows second;
        // Read before the controls are made: the stored choice has to be known to the window
        // itself, not only to its check box.
        QCOMPARE(second.previewWindow().addsNote(), true);
        second.previewWindow().makeControls();
        auto* box = second.previewWindow().findChild<QCheckBox*>(QStringLiteral("CheckNote"));
        QVERIFY(box->isChecked());
        box->click();
    }
    // Shows that unticking is stored too and replaces the earlier choice, instead of only ticking
    // being remembered.
    zorvik::ProgramWindows third;
    QCOMPARE(third.previewWindow().addsNote(), false);
}

void PreviewWindowTest::printErrorsReachTheDefaultErrorDisplay_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<QString>("dialogError");
    QTest::addColumn<QString>("message");

    // The placeholder in the message stands for the full path, which is known only once the
    // temporary folder exists; the test fills it in.
    QTest::addRow("pdf-in-a-missing-folder") << "ButtonPrint"
                                             << "missing/sheet.pdf" << QString() << "Cannot create file \"%1\".";
    QTest::addRow("pdf-over-a-folder") << "ButtonPrint"
                                       << "folder.pdf" << QString() << "Cannot create file \"%1\".";
    // This error comes without a full stop and is shown with one; the next row's error already has
    // its stop and must not get a second.
    QTest::addRow("print-dialog-fails") << "ButtonPrint" << QString() << "No printer answers"
                                        << "No printer answers.";
    QTest::addRow("settings-dialog-fails") << "Button2" << QString() << "No printer answers."
                                           << "No printer answers.";
}

void PreviewWindowTest::printErrorsReachTheDefaultErrorDisplay()
{
    QFETCH(QString, buttonName);
    QFETCH(QString, pdfName);
    QFETCH(QString, dialogError);
    QFETCH(QString, message);

    // A folder with the name of a PDF makes creating that file fail. It is made in every row but
    // matters only to the one that prints to it.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.pdf")));
    m_preview->sheet().setPicture(patternSheet(QSize(1000, 700)));
    showPreview();
    const QString pdf = m_dir->filePath(pdfName);
    // The return type is spelled out because a body that only throws would be deduced as returning
    // void.
    const auto fail = [dialogError](QPrinter&) -> bool { throw zorvik::ZorvikError(dialogError.toStdString()); };
    if (buttonName == QStringLiteral("Button2"))
        m_dialogs->setupAnswers.push_back(fail);
    else
        m_dialogs->printAnswers.push_back(dialogError.isEmpty() ? printToPdf(pdf) : fail);

    // Clicked from the event loop, as the user would: an exception that left the
    // handler would reach Qt's event dispatch and end the test program.
    QTimer::singleShot(0, this, [this, buttonName] { button(qPrintable(buttonName))->click(); });
    // Waiting here runs the event loop, which is what lets the timer's click happen.
    QTRY_COMPARE(m_messages->boxes.size(), 1);

    QCOMPARE(m_messages->boxes[0].kind, Kind::Error);
    QCOMPARE(m_messages->boxes[0].text, message.contains(QStringLiteral("%1")) ? message.arg(pdf) : message);
    QVERIFY(m_preview->isVisible());
    // Asks for a regular file instead of mere existence: in one row the path is a folder, and in
    // the rows without a PDF name it is the temporary folder itself.
    QVERIFY(!QFileInfo(pdf).isFile());

    // The window goes on working.
    m_dialogs->printAnswers.push_back(printToPdf(pdfPath("after.pdf")));
    QTest::mouseClick(button("ButtonPrint"), Qt::LeftButton);
    QCOMPARE(readPdfPages(pdfPath("after.pdf")).count, 1);
    // Still the one message from before, so the second print succeeded without an error of its
    // own.
    QCOMPARE(m_messages->boxes.size(), 1);
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"
