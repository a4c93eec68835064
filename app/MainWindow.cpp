#include "MainWindow.h"

#include "Artwork.h"
#include "BundledFonts.h"
#include "ComposeSheet.h"
#include "CorePath.h"
#include "ErrorDisplay.h"
#include "FileChooser.h"
#include "MessageSink.h"
#include "NumberText.h"
#include "Pictures.h"
#include "PreviewWindow.h"
#include "ScreenPlacement.h"
#include "SheetBitmapExport.h"

#include <QButtonGroup>
#include <QDropEvent>
#include <QEvent>
#include <QHash>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <optional>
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

// Gives a button its keys, if it has any, and names them after its description.
void giveShortcut(QAbstractButton& button, const char* name, QString description)
{
    const auto shortcut = std::find_if(kButtonShortcuts.begin(), kButtonShortcuts.end(),
                                       [name](const ButtonShortcut& s) { return std::string_view(s.control) == name; });
    if (shortcut != kButtonShortcuts.end()) {
        const QString keys = QString::fromLatin1(shortcut->keys);
        button.setShortcut(QKeySequence(keys, QKeySequence::PortableText));
        description = description.isEmpty() ? keys : description + QStringLiteral(" (") + keys + u')';
    }
    if (!description.isEmpty())
        button.setAccessibleDescription(description);
}

// Adds the next page, in the order of the page names.
QWidget* addPage(QStackedWidget& pages)
{
    auto* page = new QWidget(&pages);
    page->setObjectName(QString::fromLatin1(kPageNames[pages.count()]));
    pages.addWidget(page);
    return page;
}

QLabel* createLabel(const ControlRow& row, QWidget* parent)
{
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

// A flat button worked by the mouse and its keys, its word only on its face.
QToolButton* createPictureButton(const ControlRow& row, const QImage& face, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIcon(QIcon(QPixmap::fromImage(face)));
    button->setIconSize(face.deviceIndependentSize().toSize());
    button->setAccessibleName(text(row.text));
    const auto described =
        std::find_if(kButtonDescriptions.begin(), kButtonDescriptions.end(),
                     [&row](const ButtonDescription& d) { return std::string_view(d.control) == row.name; });
    giveShortcut(*button, row.name, described != kButtonDescriptions.end() ? text(described->description) : QString());
    return button;
}

QWidget* createControl(const ControlRow& row, QWidget* parent)
{
    switch (row.kind) {
    case ControlKind::Picture: {
        auto* image = new QLabel(parent);
        image->setPixmap(QPixmap::fromImage(pictures::picture(row.picture, parent->devicePixelRatioF())));
        const artwork::PictureWords words = artwork::pictureWords(row.picture);
        image->setAccessibleName(words.name);
        image->setAccessibleDescription(words.description);
        return image;
    }
    case ControlKind::PageArea: {
        auto* pages = new QStackedWidget(parent);
        // The page area reaches past both sides of the window, where the designed
        // tab strip and frame were; the pages themselves fill the client width.
        pages->setContentsMargins(-row.x, 0, row.width + row.x - kClientWidth, 0);
        pages->setFocusPolicy(Qt::NoFocus);
        // The other pages are added when their controls are made.
        addPage(*pages);
        return pages;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text(row.text), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        giveShortcut(*button, row.name, QString());
        return button;
    }
    case ControlKind::PictureButton:
        return createPictureButton(row, pictures::buttonGlyph(text(row.text), parent->devicePixelRatioF()), parent);
    case ControlKind::SmallPictureButton: {
        QToolButton* button =
            createPictureButton(row, pictures::smallButtonGlyph(text(row.text), parent->devicePixelRatioF()), parent);
        // Unlike the three steps' buttons, its word alone does not say where it
        // leads: the pointer shows what it does and its key.
        button->setToolTip(button->accessibleDescription());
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
    case ControlKind::RadioButton: return new QRadioButton(QStringLiteral(" "), parent);
    }
    return nullptr;
}

} // namespace

MainWindow::MainWindow(MessageSink& messages, FileChooser& files, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_files(files)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(pictures::windowIcon());
    setFixedSize(kClientWidth, kClientHeight);
    move(kFirstLeft, kFirstTop);
    setAcceptDrops(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    createControls(true);
    connectClicks(true);
    m_pages[0]->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::setPreviewWindow(PreviewWindow& preview)
{
    m_preview = &preview;
}

template <typename T>
T* MainWindow::control(const char* name) const
{
    T* found = findChild<T*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "MainWindow::control", name);
    return found;
}

namespace {

// The controls the start page shows: its own and the window's visible ones. The
// navigation buttons, hidden there, are made with the other pages.
bool startPageRow(const ControlRow& row)
{
    return row.place == Place::StartPage || (row.place == Place::Window && !row.hidden);
}

} // namespace

void MainWindow::createControls(bool startPage)
{
    for (const ControlRow& row : kMainWindowControls) {
        if (startPageRow(row) != startPage)
            continue;
        QWidget* parent = this;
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
        if (row.hidden)
            widget->hide();
        else if (parent->isVisible())
            widget->show();
        if (row.kind == ControlKind::PageArea) {
            m_pageArea = static_cast<QStackedWidget*>(widget);
            m_pages[0] = m_pageArea->widget(0);
        }
    }
}

// The other pages are made once the window has been painted for the first time
// (their labels and edits start the font system, which takes longer than all
// the rest of the start), or sooner when a handler needs them.
void MainWindow::ensurePages()
{
    if (m_pagesBuilt)
        return;
    m_pagesBuilt = true;

    // The faces the program carries are made known here rather than at start:
    // that starts the font system too, and the start page letters nothing. The
    // sheet is drawn only after the pages exist, so it finds them.
    RegisterBundledFonts();

    if (m_preview)
        m_preview->makeControls();

    // The window's font is the one of the pages' controls and of the navigation
    // buttons, which the start page hides.
    setFont(makeFont(kWindowFont));
    for (int i = 1; i < kPageCount; ++i) {
        m_pages[i] = addPage(*m_pageArea);
        m_pages[i]->installEventFilter(this);
    }
    createControls(false);
    m_goButton = control<QPushButton>("Button_Go");
    m_backButton = control<QPushButton>("Button_Back");
    m_riserButton = control<QRadioButton>("RadioButton1");
    m_sectionButton = control<QRadioButton>("RadioButton2");
    m_sectionLengthLabel = control<QLabel>("Label10");
    for (const FieldRule& rule : kFieldRules)
        m_edits[indexOf(rule.field)] = control<QLineEdit>(rule.edit);

    // One group, so that checking one button clears the other; the group lets
    // an open clear both (see setModeButton).
    m_modeGroup = new QButtonGroup(this);
    m_modeGroup->addButton(m_riserButton);
    m_modeGroup->addButton(m_sectionButton);
    m_riserButton->setChecked(m_data.RiserMode);
    m_sectionButton->setChecked(m_data.SectionMode);

    // A screen reader names each edit by its caption and each mode button by the
    // description of its mode.
    for (const ControlRow& row : kMainWindowControls)
        if (row.kind == ControlKind::Caption && row.field)
            control<QLabel>(row.name)->setBuddy(edit(*row.field));
    for (const auto& [button, label] : kModeDescriptions) {
        control<QRadioButton>(button)->setAccessibleName(control<QLabel>(label)->text());
        // A click on the description of a mode chooses that mode.
        control<QLabel>(label)->installEventFilter(this);
    }
    for (const FieldRule& rule : kFieldRules) {
        QLineEdit* field = edit(rule.field);
        field->setToolTip(QString::fromStdString(RangeTip(rule, LocaleDecimalSeparator())));
        // Enter in an edit goes forward, as "Вперед >>" does.
        connect(field, &QLineEdit::returnPressed, this, [this] {
            if (m_goButton->isVisible() && m_goButton->isEnabled())
                m_goButton->click();
        });
    }

    QWidget* previous = nullptr;
    for (const char* name : kFocusOrder) {
        QWidget* next = control<QWidget>(name);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }

    connectClicks(false);
    for (QRadioButton* button : {m_riserButton, m_sectionButton})
        connectHandler(button, &QAbstractButton::toggled, this, m_messages,
                       [this](bool checked) { modeButtonToggled(checked); });
}

void MainWindow::connectClicks(bool startPage)
{
    static constexpr std::pair<const char*, void (MainWindow::*)()> kClicks[] = {
        {"Button_Go", &MainWindow::goForward},        {"Button_Back", &MainWindow::goBack},
        {"SpeedButton1", &MainWindow::openProject},   {"SpeedButton2", &MainWindow::start},
        {"SpeedButton3", &MainWindow::quit},          {"SpeedButton4", &MainWindow::quit},
        {"SpeedButton5", &MainWindow::showPreview},   {"SpeedButton6", &MainWindow::saveProject},
        {"SpeedButtonAlbum", &MainWindow::openAlbum},
    };
    for (const auto& [name, handler] : kClicks) {
        const auto row = std::find_if(kMainWindowControls.begin(), kMainWindowControls.end(),
                                      [name](const ControlRow& r) { return std::string_view(r.name) == name; });
        // Every name above is in the table; without the assertion (a release
        // build) the test still keeps the end of the table from being read.
        Q_ASSERT(row != kMainWindowControls.end());
        if (row == kMainWindowControls.end() || startPageRow(*row) != startPage)
            continue;
        connectHandler(control<QAbstractButton>(name), &QAbstractButton::clicked, this, m_messages,
                       [this, handler] { (this->*handler)(); });
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (const auto& [button, label] : kModeDescriptions)
            if (watched->objectName() == QLatin1String(label)) {
                auto* mode = control<QRadioButton>(button);
                if (mode->isVisible() && mode->isEnabled())
                    mode->click();
            }
    }
    if (event->type() == QEvent::Show) {
        static constexpr std::array<void (MainWindow::*)(), kPageCount> kShowHandlers = {
            &MainWindow::prepareStartPage, &MainWindow::prepareInputPage, &MainWindow::prepareInputPage,
            &MainWindow::prepareResultPage};
        for (int i = 0; i < kPageCount; ++i)
            if (watched == m_pages[i])
                runHandler(m_messages, [this, i] { (this->*kShowHandlers[i])(); });
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first showing places the window and selects the start page: a
    // window restored from the task bar keeps its place and its page.
    if (!m_activated) {
        m_activated = true;
        PlaceOnItsScreen(*this, QPoint(kFirstLeft, kFirstTop));
        runHandler(m_messages, [this] { showStartPage(); });
    }
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_pagesBuilt && !m_pagesQueued) {
        m_pagesQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { runHandler(m_messages, [this] { ensurePages(); }); }, Qt::QueuedConnection);
    }
    // A thin rule along the top and the bottom edge of the page area.
    QPainter painter(this);
    // Filled as rectangles one pixel high: on an unscaled screen the same pixels
    // as lines, at a fraction of their cost at the first paint; on a scaled one
    // they cover exactly that pixel's row, as the controls' edges do.
    painter.fillRect(0, kPageTop - 1, width(), 1, kFrameColour);
    painter.fillRect(0, kPageBottom, width(), 1, kFrameColour);
}

Page MainWindow::activePage() const
{
    return static_cast<Page>(m_pageArea->currentIndex());
}

void MainWindow::setActivePage(Page page)
{
    if (page != Page::Start)
        ensurePages();
    m_pageArea->setCurrentIndex(static_cast<int>(page));
    if (QWidget* target = typingTarget(page))
        target->setFocus(Qt::OtherFocusReason);
}

QWidget* MainWindow::typingTarget(Page page)
{
    switch (page) {
    case Page::System:
        // The first edit the chosen mode shows; the mode's buttons while none is chosen.
        if (m_riserButton->isChecked())
            return edit(InputField::FloorHeight);
        if (m_sectionButton->isChecked())
            return edit(InputField::CompensatorCount);
        return m_riserButton;
    case Page::Section:
        // The riser's section asks for no length.
        if (!edit(InputField::SectionLength)->isHidden())
            return edit(InputField::SectionLength);
        return edit(InputField::ExpansionCoef);
    default:
        return nullptr;
    }
}

EditTexts MainWindow::editTexts()
{
    ensurePages();
    EditTexts texts;
    for (const InputField field : kAllInputs)
        texts[indexOf(field)] = edit(field)->text().toStdString();
    return texts;
}

bool MainWindow::applyCheck(const GoStepOutcome& outcome)
{
    if (outcome.sectionLengthVisible) {
        m_sectionLengthLabel->setVisible(*outcome.sectionLengthVisible);
        edit(InputField::SectionLength)->setVisible(*outcome.sectionLengthVisible);
    }
    if (outcome.message) {
        m_messages.showInputMessage(QString::fromStdString(outcome.message->caption),
                                    QString::fromStdString(outcome.message->text));
        return false;
    }
    return true;
}

void MainWindow::composeSheet()
{
    Q_ASSERT(m_preview);
    m_preview->setSheetMissing(false);
    m_preview->setProjectData(m_data);
    ComposeSheet(m_data, m_preview->sheet());
    // A count with no drawing of its own composes nothing, and is no error.
    m_preview->setSheetMissing(m_preview->sheet().picture().isNull());
}

void MainWindow::showStartPage()
{
    setActivePage(Page::Start);
}

void MainWindow::prepareStartPage()
{
    // Until the other pages are made, the navigation buttons do not exist.
    if (m_goButton) {
        m_backButton->hide();
        m_goButton->hide();
    }
}

void MainWindow::prepareInputPage()
{
    m_backButton->show();
    m_goButton->show();
}

void MainWindow::prepareResultPage()
{
    m_backButton->show();
    m_goButton->hide();
}

void MainWindow::goBack()
{
    setActivePage(static_cast<Page>(static_cast<int>(activePage()) - 1));
}

void MainWindow::goForward()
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

void MainWindow::openProject()
{
    const std::optional<QString> path = m_files.chooseFileToOpen();
    if (path)
        openProjectFile(*path);
}

void MainWindow::openProjectFile(const QString& path)
{
    OpenProjectFile(CorePath(path), m_data, *this);
    if (m_preview)
        m_preview->setProjectFile(path);
    setActivePage(Page::System);
}

void MainWindow::openOnStart(const QString& path)
{
    QTimer::singleShot(0, this, [this, path] { runHandler(m_messages, [this, &path] { openProjectFile(path); }); });
}

namespace {

// The project file a drag carries, when it carries exactly one local .zv file.
std::optional<QString> draggedProject(const QMimeData* mime)
{
    const QList<QUrl> urls = mime ? mime->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return std::nullopt;
    const QString path = urls.first().toLocalFile();
    if (!path.endsWith(QStringLiteral(".zv"), Qt::CaseInsensitive))
        return std::nullopt;
    return path;
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (draggedProject(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (const std::optional<QString> path = draggedProject(event->mimeData())) {
        event->acceptProposedAction();
        // Opened once the drop is over, so that an error box does not hold up
        // the program the file was dragged from.
        openOnStart(*path);
    }
}

void MainWindow::start()
{
    setActivePage(Page::System);
}

void MainWindow::quit()
{
    close();
}

void MainWindow::openAlbum()
{
    emit albumRequested();
}

void MainWindow::showPreview()
{
    Q_ASSERT(m_preview);
    m_preview->show();
    m_preview->raise();
    m_preview->activateWindow();
}

void MainWindow::saveProject()
{
    const std::optional<QString> path = m_files.chooseFileToSave();
    if (!path)
        return;
    Q_ASSERT(m_preview);
    SaveProjectWithSheet(*path, m_data, m_preview->sheet().picture());
    m_preview->setProjectFile(*path);
}

void MainWindow::showModeFields()
{
    ensurePages();
    const bool riser = m_riserButton->isChecked();
    edit(InputField::FloorHeight)->setVisible(riser);
    edit(InputField::FloorCount)->setVisible(riser);
    edit(InputField::HeaterHeight)->setVisible(riser);
    edit(InputField::CompensatorCount)->setVisible(m_sectionButton->isChecked());
}

void MainWindow::modeButtonToggled(bool checked)
{
    // The mode flags are the buttons' live state; the edits follow only when a
    // button becomes checked.
    m_data.RiserMode = m_riserButton->isChecked();
    m_data.SectionMode = m_sectionButton->isChecked();
    if (checked)
        showModeFields();
}

void MainWindow::setModeButton(QRadioButton* button, bool checked)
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

void MainWindow::setRiserButton(bool checked)
{
    ensurePages();
    setModeButton(m_riserButton, checked);
}

void MainWindow::setSectionButton(bool checked)
{
    ensurePages();
    setModeButton(m_sectionButton, checked);
}

void MainWindow::setEditText(InputField field, const std::string& text)
{
    ensurePages();
    edit(field)->setText(QString::fromStdString(text));
}

} // namespace zorvik
