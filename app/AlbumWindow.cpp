/*
 * Builds the window that gathers one object's projects into an album, then previews, prints and
 * exports it. Opening a folder, editing the card or switching the notes box all lead to
 * albumChanged(), which makes m_pages anew and then refreshes the list, the preview and the
 * buttons. Typing in the card gets there late, through a single-shot timer, so printing and
 * exporting take the album from pages(), which first brings in edits still waiting. While
 * m_cardProblem holds a message, the card can be neither edited nor saved and no album goes out.
 */
#include "AlbumWindow.h"

#include "AlbumChooser.h"
#include "AlbumPages.h"
#include "BundledFonts.h"
#include "CorePath.h"
#include "ErrorDisplay.h"
#include "NumberText.h"
#include "ObjectCardFile.h"
#include "ObjectFolder.h"
#include "PrintDialogs.h"
#include "SheetExport.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace zorvik {

namespace {

// Decodes the literals of this file as UTF-8, so the Russian captions do not depend on the
// system's local encoding.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// For strings held as std::string, such as card values and row labels. They are read as UTF-8, the
// encoding toStdString() writes back in cardEdited().
QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The card's fields as the window shows them, in CardField's order.
struct CardEditRow {
    // Becomes the line edit's object name.
    const char* name;
    // Shown with a colon as the row's label, and without it as the accessible name.
    const char* caption;
};
// Row i belongs to m_cardEdits[i] and to CardField(i) in showCard() and cardEdited(). Reordering
// the rows alone would show and store values under the wrong captions.
constexpr std::array<CardEditRow, kCardFieldCount> kCardEdits = {{
    {"EditObject", "Объект"},
    {"EditCode", "Шифр"},
    {"EditMadeBy", "Разработал"},
    {"EditCheckedBy", "Проверил"},
    {"EditDate", "Дата"},
}};

// The project list's columns.
enum Column { NumberColumn, LabelColumn, KindColumn, SheetColumn, RemarkColumn, ColumnCount };

// The page at zoom 1: as many screen pixels to the inch as a screen of ordinary
// density shows.
constexpr int kScreenDpi = 96;
// A step in multiplies the zoom by this and a step out divides by it, so the two cancel out unless
// a limit was met on the way: from 3.81 a step in stops at 4, and the step out then gives 3.2.
constexpr qreal kZoomStep = 1.25;
// Both limits hold for the fitted zoom as well. A page that would need less than this to fit stays
// larger than the view and scrolls.
constexpr qreal kZoomMinimum = 0.25;
constexpr qreal kZoomMaximum = 4;

// Edits of the card are shown on the album's title blocks once typing pauses.
constexpr int kCardEditDelayMs = 300;

} // namespace

AlbumWindow::AlbumWindow(MessageSink& messages, PrintDialogs& dialogs, AlbumChooser& chooser, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_dialogs(dialogs), m_chooser(chooser)
{
    setObjectName(QStringLiteral("FormAlbum"));
    setWindowTitle(QStringLiteral("Альбом объекта — ZORVIK"));
    // Keeps this a window of its own even when a parent is given; a plain child widget would be
    // drawn inside its parent.
    setWindowFlag(Qt::Window);
    // Closing the main window ends the program even while the album is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The album letters its sheets in the faces the program carries.
    RegisterBundledFonts();
    // Must come before albumChanged(), which writes to the list, the labels and the buttons. With
    // no folder chosen yet, that call puts up the prompts and disables what cannot be used.
    createControls();
    resize(1120, 740);
    albumChanged();
}

// Defined here, where AlbumPages and QPrinter are complete types. The header only declares them,
// and the unique_ptr members need the full types to delete what they own.
AlbumWindow::~AlbumWindow() = default;

// Makes a button with an optional key and an optional description; either may be null. The tooltip
// and the accessible description join the two, as in "Напечатать альбом (Ctrl+P)". The name
// matters beyond tests and styling: updateControls() finds some of the buttons by it.
QPushButton* AlbumWindow::addButton(const char* name, const char* caption, const char* keys, const char* description)
{
    auto* button = new QPushButton(text(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    QString said = description ? text(description) : QString();
    if (keys) {
        const QKeySequence sequence(QString::fromLatin1(keys), QKeySequence::PortableText);
        // A shortcut owned by the button works only while it is enabled.
        auto* shortcut = new QShortcut(sequence, button);
        // The key goes through click(), so it takes the same path as the mouse and needs no
        // handler of its own.
        connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
        const QString keyText = sequence.toString(QKeySequence::NativeText);
        said = said.isEmpty() ? keyText : said + QStringLiteral(" (") + keyText + u')';
    }
    if (!said.isEmpty()) {
        button->setAccessibleDescription(said);
        button->setToolTip(said);
    }
    return button;
}

// Runs once, from the constructor. The buttons are local variables here: the table of clicks
// further down ties them to their methods, and updateControls() looks up those it needs by object
// name.
void AlbumWindow::createControls()
{
    // The folder.
    auto* folderLabel = new QLabel(text("Папка объекта:"), this);
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("EditFolder"));
    m_folderEdit->setReadOnly(true);
    m_folderEdit->setAccessibleName(text("Папка объекта"));
    m_folderEdit->setPlaceholderText(text("не выбрана"));
    folderLabel->setBuddy(m_folderEdit);
    QPushButton* folderButton =
        addButton("ButtonFolder", "Выбрать папку…", "Ctrl+O", "Выбрать папку с проектами объекта");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folderEdit, 1);
    folderRow->addWidget(folderButton);

    // The card.
    auto* card = new QGroupBox(text("Карточка объекта"), this);
    card->setObjectName(QStringLiteral("GroupCard"));
    auto* form = new QFormLayout(card);
    for (std::size_t i = 0; i < kCardFieldCount; ++i) {
        auto* edit = new QLineEdit(card);
        edit->setObjectName(QString::fromLatin1(kCardEdits[i].name));
        edit->setAccessibleName(text(kCardEdits[i].caption));
        form->addRow(text(kCardEdits[i].caption) + u':', edit);
        // textEdited comes from typing only, not from setText(), so filling the fields in
        // showCard() does not mark the card as changed.
        connectHandler(edit, &QLineEdit::textEdited, this, m_messages, [this] { cardEdited(); });
        m_cardEdits[i] = edit;
    }
    m_cardState = new QLabel(card);
    m_cardState->setObjectName(QStringLiteral("LabelCardState"));
    m_cardState->setWordWrap(true);
    m_cardState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* saveCard =
        addButton("ButtonSaveCard", "Сохранить карточку", "Ctrl+S", "Записать карточку объекта в его папку");
    form->addRow(m_cardState);
    form->addRow(saveCard);

    // The projects.
    auto* listLabel = new QLabel(text("Проекты в папке:"), this);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ListProjects"));
    m_list->setAccessibleName(text("Проекты в папке"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({text("№"), text("Проект"), text("Вид"), text("Лист"), text("Примечание")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(true);
    // The remark column has no width here because the last section stretches over what is left.
    const std::pair<Column, int> widths[] = {
        {NumberColumn, 36}, {LabelColumn, 110}, {KindColumn, 70}, {SheetColumn, 40}};
    for (const auto& [column, width] : widths)
        m_list->setColumnWidth(column, width);
    listLabel->setBuddy(m_list);
    // A project chosen in the list shows its sheet.
    connectHandler(m_list, &QTreeWidget::itemActivated, this, m_messages, [this](QTreeWidgetItem* item, int) {
        // The sheet number was stored with the row by fillList(). It counts from 1, while
        // showPage() counts from 0, so sheet 3 opens page index 2. Zero means the project has no
        // sheet, and activating its row does nothing.
        const int sheet = item ? item->data(SheetColumn, Qt::UserRole).toInt() : 0;
        if (sheet > 0)
            showPage(sheet - 1);
    });
    m_listState = new QLabel(this);
    m_listState->setObjectName(QStringLiteral("LabelListState"));
    m_listState->setWordWrap(true);

    m_notesBox = new QCheckBox(text("С расчётными записками"), this);
    m_notesBox->setObjectName(QStringLiteral("CheckNotes"));
    m_notesBox->setAccessibleDescription(text("После листа каждого проекта — его расчётная записка"));
    connectHandler(m_notesBox, &QCheckBox::toggled, this, m_messages, [this](bool checked) {
        // The album is made again before the signal goes out, so a receiver that asks for pages()
        // gets the one that matches the box.
        albumChanged();
        emit addsNotesChanged(checked);
    });

    QPushButton* print = addButton("ButtonPrint", "ПЕЧАТЬ", "Ctrl+P", "Напечатать альбом");
    QPushButton* exportPdf = addButton("ButtonExport", "Экспорт в PDF…", "Ctrl+E", "Записать альбом в файл PDF");
    QPushButton* close = addButton("ButtonClose", "ЗАКРЫТЬ", "Esc", "Закрыть окно альбома");
    auto* actions = new QHBoxLayout;
    actions->addWidget(print);
    actions->addWidget(exportPdf);
    actions->addStretch(1);
    actions->addWidget(close);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addLayout(folderRow);
    leftLayout->addWidget(card);
    leftLayout->addWidget(listLabel);
    leftLayout->addWidget(m_list, 1);
    leftLayout->addWidget(m_listState);
    leftLayout->addWidget(m_notesBox);
    leftLayout->addLayout(actions);

    // The preview, a page at a time.
    QPushButton* previous = addButton("ButtonPreviousPage", "◀", "PgUp", "Предыдущая страница");
    QPushButton* next = addButton("ButtonNextPage", "▶", "PgDown", "Следующая страница");
    previous->setAccessibleName(text("Предыдущая страница"));
    next->setAccessibleName(text("Следующая страница"));
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("LabelPage"));
    m_pageLabel->setAlignment(Qt::AlignCenter);
    QPushButton* fit = addButton("ButtonFit", "По окну", nullptr, "Страница целиком в окне");
    QPushButton* actual = addButton("ButtonActualSize", "100 %", "Ctrl+0", "Страница в натуральную величину");
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(previous);
    pageRow->addWidget(m_pageLabel, 1);
    pageRow->addWidget(next);
    pageRow->addSpacing(12);
    pageRow->addWidget(fit);
    pageRow->addWidget(actual);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ScrollPages"));
    m_scrollArea->setAlignment(Qt::AlignCenter);
    m_scrollArea->setAccessibleName(text("Просмотр альбома"));
    // Made without a parent because setWidget() below hands it over to the scroll area, which then
    // owns it.
    m_pageImage = new QLabel;
    m_pageImage->setObjectName(QStringLiteral("ImagePage"));
    m_pageImage->setAlignment(Qt::AlignCenter);
    m_pageImage->setAccessibleName(text("Страница альбома"));
    m_scrollArea->setWidget(m_pageImage);
    // The label keeps the size renderPage() gives it; if the area resized it, a page larger than
    // the view could not be scrolled.
    m_scrollArea->setWidgetResizable(false);
    // Wheel events arrive at the viewport, so the filter has to sit there to see them before the
    // area scrolls.
    m_scrollArea->viewport()->installEventFilter(this);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addLayout(pageRow);
    rightLayout->addWidget(m_scrollArea, 1);

    auto* splitter = new QSplitter(this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({470, 650});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    const std::pair<QPushButton*, void (AlbumWindow::*)()> clicks[] = {
        {folderButton, &AlbumWindow::chooseFolder},
        {saveCard, &AlbumWindow::saveCard},
        {print, &AlbumWindow::printAlbum},
        {exportPdf, &AlbumWindow::exportAlbum},
        {close, nullptr},
        {previous, &AlbumWindow::previousPage},
        {next, &AlbumWindow::nextPage},
        {fit, &AlbumWindow::zoomToFit},
        {actual, &AlbumWindow::zoomToActualSize},
    };
    for (const auto& [button, handler] : clicks) {
        // A null handler stands for closing: QWidget::close() returns a bool and so does not fit
        // the table's member pointer type.
        if (handler == nullptr)
            connect(button, &QAbstractButton::clicked, this, &QWidget::close);
        else
            connectHandler(button, &QAbstractButton::clicked, this, m_messages,
                           [this, handler = handler] { (this->*handler)(); });
    }

    // Zoom by steps: Ctrl with the wheel over the page, or with plus (or the
    // equals sign it shares a key with) and minus.
    const std::pair<const char*, bool> zoomKeys[] = {{"Ctrl++", true}, {"Ctrl+=", true}, {"Ctrl+-", false}};
    // These shortcuts belong to the window rather than to a button, so updateControls() does not
    // switch them off along with one.
    for (const auto& [keys, in] : zoomKeys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText), this);
        connectHandler(shortcut, &QShortcut::activated, this, m_messages,
                       [this, in = in] { zoomBy(in ? kZoomStep : 1 / kZoomStep); });
    }

    // The keyboard meets the controls as the eye does: the folder, the card,
    // the list and the box, the actions, then the preview.
    QWidget* order[] = {
        folderButton, m_folderEdit, m_cardEdits[0], m_cardEdits[1], m_cardEdits[2], m_cardEdits[3], m_cardEdits[4],
        saveCard,     m_list,       m_notesBox,     print,          exportPdf,      close,          previous,
        next,         fit,          actual,         m_scrollArea};
    // Each call places one control after the one before it, so the chain must be built from the
    // front. The table above names the card's edits by index, 0 to 4; a further field has to be
    // added there by hand.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

bool AlbumWindow::addsNotes() const
{
    return m_notesBox->isChecked();
}

void AlbumWindow::setAddsNotes(bool adds)
{
    // A real change emits toggled, so the album is made again and addsNotesChanged goes out just
    // as after a click. Setting the value it already has does nothing.
    m_notesBox->setChecked(adds);
}

void AlbumWindow::chooseFolder()
{
    // The dialog starts at the folder now open. An empty result means the user cancelled, and then
    // the open folder and its card stay as they are.
    const std::optional<QString> folder = m_chooser.chooseObjectFolder(m_folder);
    if (folder)
        openFolder(*folder);
}

// Works in a fixed order: clear everything, list the projects, read the card, load the projects,
// show it all. A failed listing ends the call at once, while a failed card is remembered and
// raised at the very end, so the projects can still be seen.
void AlbumWindow::openFolder(const QString& folder)
{
    // Nothing of the last folder stays on show, whatever stops this one.
    m_folder = folder;
    m_folderEdit->setText(QDir::toNativeSeparators(folder));
    m_files.clear();
    m_projects.clear();
    m_card = ObjectCard();
    m_cardProblem.clear();
    m_cardChanged = false;
    // A pending rebuild belongs to the edits of the last folder's card, which have just been
    // cleared.
    if (m_cardTimer != nullptr)
        m_cardTimer->stop();
    m_pageIndex = 0;
    const std::string path = CorePath(folder);
    try {
        m_files = ListObjectProjects(path);
    } catch (const ZorvikError&) {
        // The lists are empty here, so this blanks the project list and the preview before the
        // error goes on to the caller. The folderOpened signal is not sent in this case.
        albumChanged();
        showCard();
        throw;
    }

    std::exception_ptr cardError;
    try {
        // If reading raises, the assignment does not happen and m_card keeps the blank value set
        // above.
        m_card = ReadFolderCard(path);
    } catch (const ZorvikError& e) {
        const QString cardPath = QDir::toNativeSeparators(QtPath(ObjectCardPath(path)));
        m_cardProblem = text(e.what());
        // A new error is made so that the message names the card's file; m_cardProblem keeps the
        // bare reason, since updateControls() adds its own words around it.
        cardError = std::make_exception_ptr(
            ZorvikError((text("Карточка объекта ") + cardPath + QStringLiteral(": ") + m_cardProblem).toStdString()));
    }
    m_projects.reserve(m_files.size());
    for (const std::string& file : m_files)
        m_projects.push_back(LoadAlbumProject(file));
    showCard();
    albumChanged();
    // Sent for a folder with a damaged card too, because its projects are listed; the card's error
    // follows only after the receivers have run.
    emit folderOpened(folder);
    if (cardError)
        std::rethrow_exception(cardError);
}

// Copies the card into the edits. Afterwards the texts and m_card agree, which cardEdited() relies
// on to tell which field has been typed in.
void AlbumWindow::showCard()
{
    for (std::size_t i = 0; i < kCardFieldCount; ++i)
        m_cardEdits[i]->setText(text(m_card.value(CardField(i))));
    updateControls();
}

// Runs at each keystroke. The card itself is brought up to date at once, and only the costly
// rebuilding of the album waits for the timer. Saving therefore needs no flush, whereas printing
// does.
void AlbumWindow::cardEdited()
{
    for (std::size_t i = 0; i < kCardFieldCount; ++i) {
        // Fields whose text already matches are not set again.
        if (m_cardEdits[i]->text().toStdString() != m_card.value(CardField(i)))
            m_card.setValue(CardField(i), m_cardEdits[i]->text().toStdString());
    }
    m_cardChanged = true;
    if (m_cardTimer == nullptr) {
        m_cardTimer = new QTimer(this);
        m_cardTimer->setSingleShot(true);
        m_cardTimer->setInterval(kCardEditDelayMs);
        connectHandler(m_cardTimer, &QTimer::timeout, this, m_messages, [this] { albumChanged(); });
    }
    // Starting a running timer sets it back to its full delay. Keystrokes at 0, 200 and 400 ms
    // thus give one rebuild, at about 700 ms.
    m_cardTimer->start();
    updateControls();
}

void AlbumWindow::saveCard()
{
    // A damaged card is left blank in memory, so writing it would replace the user's file with
    // empty fields.
    if (m_folder.isEmpty() || !m_cardProblem.isEmpty())
        return;
    WriteObjectCard(ObjectCardPath(CorePath(m_folder)), m_card);
    // Reached only when the write did not raise; after a failure the card still counts as unsaved.
    m_cardChanged = false;
    updateControls();
}

// An active timer means that m_pages was made before the latest typing, so the album is rebuilt
// here first. The pointer belongs to the window and lasts until the next albumChanged().
const AlbumPages* AlbumWindow::pages()
{
    if (m_cardTimer != nullptr && m_cardTimer->isActive()) {
        m_cardTimer->stop();
        albumChanged();
    }
    return m_pages.get();
}

// The one place where m_pages is replaced. The order of the three calls at the end matters:
// renderPage() pulls m_pageIndex back into the new page count, and updateControls() then reads it
// for the page label and the arrows.
void AlbumWindow::albumChanged()
{
    // This rebuild takes in the pending edits too, so a timer still running would only repeat it.
    if (m_cardTimer != nullptr)
        m_cardTimer->stop();
    // Dropped first, so that with no projects, or if making the new album raises, no pages of the
    // old one remain.
    m_pages.reset();
    if (!m_projects.empty())
        m_pages = std::make_unique<AlbumPages>(m_projects, AlbumHeadingOf(m_card, QDate::currentDate()), addsNotes(),
                                               LocaleDecimalSeparator());
    fillList();
    renderPage();
    updateControls();
}

// Fills the list from the album's summary rows, one line for each, including projects that got no
// sheet. Clearing deletes the old items, so the selection does not survive a rebuild.
void AlbumWindow::fillList()
{
    m_list->clear();
    if (!m_pages) {
        m_listState->setText(m_folder.isEmpty()
                                 ? text("Выберите папку объекта: альбом составят все проекты *.zv в ней.")
                                 : text("В папке нет проектов альбома."));
        return;
    }
    const std::vector<AlbumSummaryRow>& rows = m_pages->rows();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    int left = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AlbumSummaryRow& row = rows[i];
        const int sheet = m_pages->sheetOf(i);
        auto* item = new QTreeWidgetItem;
        item->setText(NumberColumn, QString::number(row.number));
        item->setText(LabelColumn, text(row.label));
        item->setText(KindColumn, row.kind.empty() ? QStringLiteral("—") : text(row.kind));
        item->setText(SheetColumn, sheet > 0 ? QString::number(sheet) : QStringLiteral("—"));
        // Kept as a number beside the shown text, because the text is a dash when there is no
        // sheet.
        item->setData(SheetColumn, Qt::UserRole, sheet);
        item->setText(RemarkColumn, row.remark.empty() ? text("в альбоме") : text(row.remark));
        item->setToolTip(RemarkColumn, item->text(RemarkColumn));
        if (!row.hasSheet) {
            ++left;
            item->setForeground(RemarkColumn, QColor(0xb0, 0x10, 0x10));
        }
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    // Sheets are the pages left after the summary's own: an album of 12 pages with a summary of 2
    // is reported as 10 sheets.
    QString state = text("Проектов: %1, листов в альбоме: %2, страниц: %3.")
                        .arg(rows.size())
                        .arg(m_pages->count() - m_pages->summaryPageCount())
                        .arg(m_pages->count());
    if (left > 0)
        state += text(" Без листа: %1 — только в ведомости.").arg(left);
    m_listState->setText(state);
}

// Derives every enabled state and status line from the members, so it can be called after any
// change and in any number. It must run after m_pageIndex has been brought into range.
void AlbumWindow::updateControls()
{
    const bool open = !m_projects.empty();
    const bool cardUsable = open && m_cardProblem.isEmpty();
    for (QLineEdit* edit : m_cardEdits)
        edit->setEnabled(cardUsable);
    // Looked up by the object name given to addButton(). The result is used without a check, so a
    // renamed button has to be renamed here as well.
    findChild<QPushButton*>(QStringLiteral("ButtonSaveCard"))->setEnabled(cardUsable);
    QString state;
    if (!open)
        state = m_folder.isEmpty() ? QString() : text("Карточка не открыта: в папке нет проектов.");
    else if (!m_cardProblem.isEmpty())
        state = text("Карточка повреждена и не используется: ") + m_cardProblem + text(". Исправьте файл ") +
                QString::fromLatin1(kObjectCardFileName.data()) +
                text(" и откройте папку снова; печать и экспорт до тех пор недоступны.");
    else if (m_cardChanged)
        state = text("Карточка изменена и ещё не сохранена.");
    else
        state =
            text("Карточка хранится в папке объекта в файле ") + QString::fromLatin1(kObjectCardFileName.data()) + u'.';
    m_cardState->setText(state);

    // A damaged card would leave its fields off every sheet: no album goes out
    // until it is mended.
    const bool album = m_pages && m_pages->count() > 0 && m_cardProblem.isEmpty();
    findChild<QPushButton*>(QStringLiteral("ButtonPrint"))->setEnabled(album);
    findChild<QPushButton*>(QStringLiteral("ButtonExport"))->setEnabled(album);
    const int count = m_pages ? m_pages->count() : 0;
    findChild<QPushButton*>(QStringLiteral("ButtonPreviousPage"))->setEnabled(m_pageIndex > 0);
    // The index counts from 0: on the last of 5 pages it is 4, and 4 + 1 < 5 fails. With no pages
    // the count is 0 and the button is off too.
    findChild<QPushButton*>(QStringLiteral("ButtonNextPage"))->setEnabled(m_pageIndex + 1 < count);
    m_pageLabel->setText(count > 0 ? text("Страница %1 из %2").arg(m_pageIndex + 1).arg(count) : text("Страниц нет"));
}

void AlbumWindow::showPage(int index)
{
    const int count = m_pages ? m_pages->count() : 0;
    if (count == 0)
        return;
    // Clamping here lets nextPage() and previousPage() simply add or subtract one; past either end
    // the same page is shown again.
    m_pageIndex = std::clamp(index, 0, count - 1);
    renderPage();
    updateControls();
    // A new page starts at its top, even when the last one was scrolled down.
    m_scrollArea->verticalScrollBar()->setValue(0);
}

void AlbumWindow::nextPage()
{
    showPage(m_pageIndex + 1);
}

void AlbumWindow::previousPage()
{
    showPage(m_pageIndex - 1);
}

// Draws the current page at the current zoom. While fitting, it first works out m_zoom from the
// view's size, so zoom() and the next zoomBy() go on from the scale actually on show.
void AlbumWindow::renderPage()
{
    if (!m_pages || m_pages->count() == 0) {
        m_pageImage->setPixmap(QPixmap());
        m_pageImage->setText(text("Выберите папку объекта"));
        m_pageImage->adjustSize();
        return;
    }
    // A rebuild can leave fewer pages: with the index at 8 and only 6 pages remaining, it becomes
    // 5, the last one.
    m_pageIndex = std::clamp(m_pageIndex, 0, m_pages->count() - 1);
    if (m_fitting) {
        // Each page whole in the view, whichever way it is turned.
        const QSizeF page = m_pages->pageLayout(m_pageIndex).fullRectPixels(kScreenDpi).size();
        // The maximum viewport size is the room there is without scroll bars, so a bar now on show
        // does not shrink the page. The 4 pixels keep the fitted page clear of the edges.
        const QSize room = m_scrollArea->maximumViewportSize() - QSize(4, 4);
        // The smaller of the two ratios wins, so both sides fit. A page of 800 x 1100 pixels in a
        // room of 600 x 770 gives 0.75 and 0.7, and is shown at 0.7.
        m_zoom = std::clamp(std::min(room.width() / page.width(), room.height() / page.height()), kZoomMinimum,
                            kZoomMaximum);
    }
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels to stay sharp on dense screens: at zoom 1 and a ratio of 2 this
    // asks for 192 dots per inch, and the ratio set on the image below brings it back to its
    // intended size.
    QImage image = AlbumPageImage(*m_pages, m_pageIndex, qRound(kScreenDpi * m_zoom * ratio));
    image.setDevicePixelRatio(ratio);
    m_pageImage->setPixmap(QPixmap::fromImage(image));
    m_pageImage->resize(image.deviceIndependentSize().toSize());
}

void AlbumWindow::zoomBy(qreal factor)
{
    // Any zoom step ends fitting, even one that a limit keeps from changing the zoom; later
    // resizes then leave the scale alone.
    m_fitting = false;
    const qreal zoom = std::clamp(m_zoom * factor, kZoomMinimum, kZoomMaximum);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    renderPage();
}

void AlbumWindow::zoomToActualSize()
{
    m_fitting = false;
    m_zoom = 1;
    renderPage();
}

void AlbumWindow::zoomToFit()
{
    m_fitting = true;
    renderPage();
}

void AlbumWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a fitted page depends on the window's size. The drawing goes through runHandler because
    // Qt does not support exceptions leaving an event handler.
    if (m_fitting)
        runHandler(m_messages, [this] { renderPage(); });
}

bool AlbumWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Only the sign is used, so each event is one zoom step however far the wheel turned.
            // A purely sideways turn gives 0 and does not zoom.
            const int steps = wheel->angleDelta().y();
            if (steps != 0)
                runHandler(m_messages, [&] { zoomBy(steps > 0 ? kZoomStep : 1 / kZoomStep); });
            // With Ctrl held the event ends here, so the page does not scroll while it is being
            // zoomed.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPrinter& AlbumWindow::printer()
{
    // Made at the first print: finding the printers is slow.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The same printer object serves every later print from this window.
    return *m_printer;
}

void AlbumWindow::printAlbum()
{
    // Brings in typing that is still waiting. It also stops the timer, so no pending rebuild can
    // replace the album behind this pointer while the dialog is open.
    const AlbumPages* album = pages();
    // Repeats the conditions that disable the button, since this method is public and can be
    // called without it.
    if (album == nullptr || album->count() == 0 || !m_cardProblem.isEmpty())
        return;
    if (!m_dialogs.runPrintDialog(printer()))
        return;
    PrintAlbum(printer(), *album);
}

void AlbumWindow::exportAlbum()
{
    const AlbumPages* album = pages();
    if (album == nullptr || album->count() == 0 || !m_cardProblem.isEmpty())
        return;
    // The folder's last part names the file: for D:/Objects/School the dialog offers School.pdf
    // inside that folder. A drive's root has no last part, and the general name is used instead.
    const QString name = QFileInfo(m_folder).fileName();
    const QString proposed = QDir(m_folder).filePath((name.isEmpty() ? text("Альбом") : name) + QStringLiteral(".pdf"));
    const std::optional<QString> file = m_chooser.chooseAlbumFile(proposed);
    if (!file)
        return;
    ExportAlbum(*file, *album);
}

} // namespace zorvik
