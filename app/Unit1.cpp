/*
 * Builds the wizard's controls from the layout table in two passes: the window and start page in
 * the constructor, the other pages after the first paint or on first need. Switching the page
 * makes Qt send the new page a show event; the event filter turns that into a TabSheet handler,
 * which shows or hides the two navigation buttons. The forward button runs the page's check on
 * m_data and the edits' texts, and composes the sheet before the result page appears.
 * ensurePages() must run before an edit or radio button is touched, and setPreviewWindow() before
 * the sheet is composed, shown or saved.
 */
#include "Unit1.h"

#include "ComposeSheet.h"
#include "ErrorDisplay.h"
#include "FileChooser.h"
#include "MessageSink.h"
#include "Pictures.h"
#include "SheetBitmapExport.h"
#include "Unit2.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

#include <algorithm>
#include <string_view>
#include <utility>

namespace zorvik {

namespace {

const QColor kHintColour(0x40, 0x40, 0x40);
const QColor kFrameColour(0xc6, 0xd3, 0xe6);

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QLabel* createLabel(const ControlRow& row, QWidget* parent)
{
    // A row with a field takes its caption from that field's rule, so row.text is ignored there;
    // Label3 gets the label of FloorHeight this way.
    const QString caption = row.field ? text(ruleFor(*row.field).label) : text(row.text);
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(row.wraps);
    label->setFont(makeFont(fontFor(row.kind)));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, row.kind == ControlKind::Hint ? kHintColour : QColor(Qt::black));
    label->setPalette(palette);
    return label;
}

QWidget* createControl(const ControlRow& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::Picture: {
        auto* image = new QLabel(parent);
        image->setPixmap(QPixmap::fromImage(pictures::picture(row.picture)));
        return image;
    }
    case ControlKind::PageArea: {
        // With x = -25 and width = 867 the margins come to 25 on the left and 867 - 25 - 831 = 11
        // on the right, which leaves the pages exactly 831 wide.
        auto* pages = new QStackedWidget(parent);
        // The page area reaches past both sides of the window, where the designed
        // tab strip and frame were; the pages themselves fill the client width.
        pages->setContentsMargins(-row.x, 0, row.width + row.x - kClientWidth, 0);
        pages->setFocusPolicy(Qt::NoFocus);
        // The order of kPageNames fixes the page indexes, which the Page enum and m_pages rely on.
        for (const char* name : kPageNames) {
            auto* page = new QWidget(pages);
            page->setObjectName(QString::fromLatin1(name));
            pages->addWidget(page);
        }
        return pages;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text(row.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::PictureButton: {
        auto* button = new QToolButton(parent);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // row.text picks the glyph here and is not drawn as button text, so changing the word in
        // the table changes which picture is asked for.
        button->setIcon(QIcon(QPixmap::fromImage(pictures::buttonGlyph(text(row.text)))));
        button->setIconSize(QSize(110, 110));
        return button;
    }
    case ControlKind::Heading:
    case ControlKind::Caption:
    case ControlKind::Description:
    case ControlKind::Hint: return createLabel(row, parent);
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(parent);
        edit->setFont(makeFont(kEditFont));
        return edit;
    }
    // The text is a single blank because the wording of the mode stands in a separate label beside
    // the button.
    case ControlKind::RadioButton: return new QRadioButton(QStringLiteral(" "), parent);
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(MessageSink& messages, FileChooser& files, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_files(files)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    // Qt::CustomizeWindowHint drops the default title bar set, so the window gets only the buttons
    // listed; there is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(pictures::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    move(kFirstLeft, kFirstTop);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    // This has to come before the lookups below, which find controls by object name, and before
    // the filters, which need m_pages filled. Installing the filters before the window is first
    // shown lets them see the start page's first show event.
    createControls(true);
    Button_Go = control<QPushButton>("Button_Go");
    Button_Back = control<QPushButton>("Button_Back");
    connectClicks(true);
    for (QWidget* page : m_pages)
        page->installEventFilter(this);
}

// The widget pointers own nothing: the controls and the button group are descendants of this
// window, and Qt deletes them with it.
TForm1::~TForm1() = default;

// Keeps a bare pointer, so form2 must outlive its use here. Composing, previewing and saving all
// assert that it has been set.
void TForm1::setPreviewWindow(TForm2& form2)
{
    m_form2 = &form2;
}

// Searches the whole tree below the window, pages included, by object name and type. A missing
// control stops a debug build at the assertion; with assertions off the caller gets null.
template <typename T>
T* TForm1::control(const char* name) const
{
    T* found = findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "TForm1::control", name);
    return found;
}

namespace {

bool startPageRow(const ControlRow& row)
{
    return row.place == Place::Window || row.place == Place::StartPage;
}

} // namespace

// Called once with true and once with false, so a table row is made in exactly one of the passes.
// Rows are taken in table order, and the PageArea row must precede the rows of the pages, because
// it fills m_pages, from which they take their parent.
void TForm1::createControls(bool startPage)
{
    for (const ControlRow& row : kMainWindowControls) {
        if (startPageRow(row) != startPage)
            continue;
        QWidget* parent = this;
        // Place counts the window first, so the page index is the distance from StartPage:
        // SectionPage is 3 - 1 = 2, the same number as Page::Section.
        if (row.place != Place::Window)
            parent = m_pages[static_cast<int>(row.place) - static_cast<int>(Place::StartPage)];
        QWidget* widget = createControl(row, parent);
        widget->setObjectName(QString::fromLatin1(row.name));
        QRect geometry(row.x, row.y, row.width, row.height);
        // A one-line label takes the width of its text, as the designed labels
        // did; the substitute faces run a little wider than the designed ones.
        if (auto* label = qobject_cast<QLabel*>(widget); label && !row.wraps && row.picture == Picture::None)
            geometry.setWidth(std::max(row.width, label->sizeHint().width()));
        widget->setGeometry(geometry);
        // Qt does not show a child added to a parent that is already visible, so such a child is
        // shown here. On a hidden page nothing is needed: the child appears along with the page.
        if (row.hidden)
            widget->hide();
        else if (parent->isVisible())
            widget->show();
        if (row.kind == ControlKind::PageArea) {
            PageControl1 = static_cast<QStackedWidget*>(widget);
            for (int i = 0; i < kPageCount; ++i)
                m_pages[i] = PageControl1->widget(i);
        }
    }
}

// The other pages are made once the window has been painted for the first time
// (their labels and edits start the font system, which takes longer than all
// the rest of the start), or sooner when a handler needs them.
void TForm1::ensurePages()
{
    if (m_pagesBuilt)
        return;
    // Set before the work starts, so that a call arriving while the controls are being made
    // returns at once instead of making them twice.
    m_pagesBuilt = true;

    // The window's font is the one of the pages' controls and of the navigation
    // buttons, which the start page hides.
    setFont(makeFont(kWindowFont));
    createControls(false);
    RadioButton1 = control<QRadioButton>("RadioButton1");
    RadioButton2 = control<QRadioButton>("RadioButton2");
    Label10 = control<QLabel>("Label10");
    for (const FieldRule& rule : kFieldRules)
        m_edits[indexOf(rule.field)] = control<QLineEdit>(rule.edit);

    // One group, so that checking one button clears the other; the group lets
    // an open clear both (see setModeButton).
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(RadioButton1);
    m_modeGroup->addButton(RadioButton2);
    // The buttons take the stored modes before their toggled signals are connected below;
    // otherwise setting them would run modeButtonToggled() and write back to m_data halfway.
    RadioButton1->setChecked(m_data.RiserMode);
    RadioButton2->setChecked(m_data.SectionMode);

    QWidget* previous = nullptr;
    // setTabOrder() links two widgets at a time, so the 13 names become a chain of 12 links. The
    // list spans several pages and the navigation buttons, which is why it waits until all of them
    // exist.
    for (const char* name : kFocusOrder) {
        QWidget* next = control<QWidget>(name);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    connectClicks(false);
    for (QRadioButton* button : {RadioButton1, RadioButton2})
        connectHandler(button, &QAbstractButton::toggled, this, m_messages,
                       [this](bool checked) { modeButtonToggled(checked); });
}

// Goes over the same table in both passes and skips the buttons of the other pass, which do not
// exist yet or are already connected. Handler names do not follow button names throughout:
// SpeedButton4 closes the window through SpeedButton3Click, and SpeedButton5 opens the preview
// through SpeedButton4Click.
void TForm1::connectClicks(bool startPage)
{
    static constexpr std::pair<const char*, void (TForm1::*)()> kClicks[] = {
        {"Button_Go", &TForm1::Button_GoClick},       {"Button_Back", &TForm1::Button_BackClick},
        {"SpeedButton1", &TForm1::SpeedButton1Click}, {"SpeedButton2", &TForm1::SpeedButton2Click},
        {"SpeedButton3", &TForm1::SpeedButton3Click}, {"SpeedButton4", &TForm1::SpeedButton3Click},
        {"SpeedButton5", &TForm1::SpeedButton4Click}, {"SpeedButton6", &TForm1::SpeedButton6Click},
    };
    for (const auto& [name, handler] : kClicks) {
        const auto row = std::find_if(kMainWindowControls.begin(), kMainWindowControls.end(),
                                      [name](const ControlRow& r) { return std::string_view(r.name) == name; });
        Q_ASSERT(row != kMainWindowControls.end());
        if (startPageRow(*row) != startPage)
            continue;
        connectHandler(control<QAbstractButton>(name), &QAbstractButton::clicked, this, m_messages,
                       [this, handler] { (this->*handler)(); });
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The handler is chosen by page index, and the system and section pages share one. The event
    // is not consumed: the base class's answer is passed on, so the page still gets its show
    // event.
    if (event->type() == QEvent::Show) {
        static constexpr std::array<void (TForm1::*)(), kPageCount> kShowHandlers = {
            &TForm1::TabSheet1Show, &TForm1::TabSheet2Show, &TForm1::TabSheet2Show, &TForm1::TabSheet4Show};
        for (int i = 0; i < kPageCount; ++i)
            if (watched == m_pages[i])
                runHandler(m_messages, [this, i] { (this->*kShowHandlers[i])(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing selects the start page: a window restored from the
    // task bar keeps its page.
    if (!m_activated) {
        m_activated = true;
        runHandler(m_messages, [this] { FormActivate(); });
    }
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Several paints can come before the queued call runs, so m_pagesQueued keeps it from being
    // posted again. The queued connection lets this paint finish first; if a handler has built the
    // pages meanwhile, ensurePages() simply returns.
    if (!m_pagesBuilt && !m_pagesQueued) {
        m_pagesQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { runHandler(m_messages, [this] { ensurePages(); }); }, Qt::QueuedConnection);
    }
    // A thin rule along the top and the bottom edge of the page area.
    QPainter painter(this);
    painter.setPen(kFrameColour);
    // The lines lie just outside the pages, at y = 127 and y = 545, since the page area covers
    // rows 128 to 544.
    painter.drawLine(0, kPageTop - 1, width() - 1, kPageTop - 1);
    painter.drawLine(0, kPageBottom, width() - 1, kPageBottom);
}

Page TForm1::activePage() const
{
    return static_cast<Page>(PageControl1->currentIndex());
}

// The pages are built before the switch, so the page never appears empty. The start page needs no
// building, which keeps the first showing quick. The navigation buttons follow through the event
// filter, not from here.
void TForm1::setActivePage(Page page)
{
    if (page != Page::Start)
        ensurePages();
    PageControl1->setCurrentIndex(static_cast<int>(page));
}

// Returns the texts as UTF-8, indexed by field, including those of edits that are hidden at the
// moment.
EditTexts TForm1::editTexts()
{
    ensurePages();
    EditTexts texts;
    for (const InputField field : kAllInputs)
        texts[indexOf(field)] = edit(field)->text().toStdString();
    return texts;
}

bool TForm1::applyCheck(const GoStepOutcome& outcome)
{
    // The visibility is applied even when the same outcome also carries a message and the input is
    // refused. An unset value leaves the label and its edit as they are. Both exist by now,
    // because the callers fetch editTexts() first, which builds the pages.
    if (outcome.sectionLengthVisible) {
        Label10->setVisible(*outcome.sectionLengthVisible);
        edit(InputField::SectionLength)->setVisible(*outcome.sectionLengthVisible);
    }
    if (outcome.message) {
        m_messages.showInputMessage(QString::fromStdString(outcome.message->caption),
                                    QString::fromStdString(outcome.message->text));
        return false;
    }
    return true;
}

void TForm1::composeSheet()
{
    Q_ASSERT(m_form2);
    ComposeSheet(m_data, m_form2->sheet());
}

void TForm1::FormActivate()
{
    setActivePage(Page::Start);
}

void TForm1::TabSheet1Show()
{
    Button_Back->hide();
    Button_Go->hide();
}

void TForm1::TabSheet2Show()
{
    Button_Back->show();
    Button_Go->show();
}

void TForm1::TabSheet4Show()
{
    Button_Back->show();
    Button_Go->hide();
}

// Steps one index down, from Result (3) to Section (2) for example. There is no lower bound check;
// the start page hides this button.
void TForm1::Button_BackClick()
{
    setActivePage(static_cast<Page>(static_cast<int>(activePage()) - 1));
}

// A refused check returns early and leaves the page as it is. On the section page the sheet is
// composed before the switch, so the result page's preview and save buttons find it filled. The
// result page hides this button, so the step never goes past index 3.
void TForm1::Button_GoClick()
{
    const Page page = activePage();
    if (page == Page::System) {
        if (!applyCheck(CheckSystemPage(m_data, editTexts())))
            return;
    } else if (page == Page::Section) {
        if (!applyCheck(CheckSectionPage(m_data, editTexts())))
            return;
        composeSheet();
    }
    setActivePage(static_cast<Page>(static_cast<int>(page) + 1));
}

void TForm1::SpeedButton1Click()
{
    const std::optional<QString> path = m_files.chooseFileToOpen();
    if (!path)
        return;
    // The window passes itself as the target, through which the radio buttons and edits are set.
    // The system page comes next, so the opened data goes through both checks again before a sheet
    // is composed from it.
    OpenProjectFile(QFile::encodeName(*path).toStdString(), m_data, *this);
    setActivePage(Page::System);
}

void TForm1::SpeedButton2Click()
{
    setActivePage(Page::System);
}

void TForm1::SpeedButton3Click()
{
    close();
}

void TForm1::SpeedButton4Click()
{
    Q_ASSERT(m_form2);
    // show() alone would leave a preview that is already open behind other windows; raising and
    // activating it brings it to the front.
    m_form2->show();
    m_form2->raise();
    m_form2->activateWindow();
}

void TForm1::SpeedButton6Click()
{
    const std::optional<QString> path = m_files.chooseFileToSave();
    if (!path)
        return;
    Q_ASSERT(m_form2);
    SaveProjectWithSheet(*path, m_data, m_form2->sheet().picture());
}

// Shows the edits of the chosen mode and hides the others: with RadioButton2 checked, the three
// riser edits go and CompensatorCount appears. The captions beside them stay visible.
void TForm1::RadioButton1Click()
{
    ensurePages();
    const bool riser = RadioButton1->isChecked();
    edit(InputField::FloorHeight)->setVisible(riser);
    edit(InputField::FloorCount)->setVisible(riser);
    edit(InputField::HeaterHeight)->setVisible(riser);
    edit(InputField::CompensatorCount)->setVisible(RadioButton2->isChecked());
}

void TForm1::modeButtonToggled(bool checked)
{
    // The mode flags are the buttons' live state; the edits follow only when a
    // button becomes checked.
    m_data.RiserMode = RadioButton1->isChecked();
    m_data.SectionMode = RadioButton2->isChecked();
    if (checked)
        RadioButton1Click();
}

void TForm1::setModeButton(QRadioButton* button, bool checked)
{
    Q_ASSERT(m_pagesBuilt);
    if (checked) {
        button->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; an open may clear both.
    m_modeGroup->setExclusive(false);
    button->setChecked(false);
    m_modeGroup->setExclusive(true);
}

void TForm1::setRiserButton(bool checked)
{
    ensurePages();
    setModeButton(RadioButton1, checked);
}

void TForm1::setSectionButton(bool checked)
{
    ensurePages();
    setModeButton(RadioButton2, checked);
}

void TForm1::setEditText(InputField field, const std::string& text)
{
    ensurePages();
    edit(field)->setText(QString::fromStdString(text));
}

} // namespace zorvik
