#include "PreviewWindow.h"

#include "ErrorDisplay.h"
#include "Fonts.h"
#include "NotePages.h"
#include "NumberText.h"
#include "QtExportChooser.h"
#include "QtPrintDialogs.h"
#include "ScreenPlacement.h"
#include "SheetExport.h"
#include "SheetPrinting.h"

#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace zorvik {

namespace {

constexpr QSize kClientSize(721, 655);
constexpr QPoint kFirstPosition(454, 157);
constexpr int kScrollBoxTop = 40;

enum class Anchor { TopLeft, TopRight };

struct ButtonRow {
    const char* name;
    const char* text;
    QRect designed; // in the client area as designed, 721 x 655
    Anchor anchor;
    void (PreviewWindow::*handler)();
    std::array<const char*, 2> keys; // that click it, in Qt's portable form
    bool takesFocus = true;
};

// In creation order, which is also the keyboard order after the scroll area.
// The zoom buttons are worked by the mouse and their keys, and leave the
// keyboard order as it was.
const std::array<ButtonRow, 6> kButtons = {{
    {"ButtonPrint", "ПЕЧАТЬ", QRect(8, 8, 97, 25), Anchor::TopLeft, &PreviewWindow::printSheet, {"Ctrl+P"}},
    {"Button1", "ЗАКРЫТЬ", QRect(619, 8, 97, 25), Anchor::TopRight, &PreviewWindow::closePreview, {"Esc", "Ctrl+W"}},
    {"Button2", "Настройки принтера", QRect(112, 8, 145, 25), Anchor::TopLeft, &PreviewWindow::printerSettings, {}},
    {"ButtonExport", "ЭКСПОРТ…", QRect(264, 8, 80, 25), Anchor::TopLeft, &PreviewWindow::exportSheet, {}},
    {"ButtonFit", "По окну", QRect(500, 8, 60, 25), Anchor::TopLeft, &PreviewWindow::zoomToFit, {}, false},
    {"ButtonActualSize",
     "100 %",
     QRect(566, 8, 46, 25),
     Anchor::TopLeft,
     &PreviewWindow::zoomToActualSize,
     {"Ctrl+0"},
     false},
}};

// Each zoom step multiplies or divides the zoom by this.
constexpr qreal kZoomStep = 1.25;

// Whether the print and the PDF export carry the calculation note, beside
// ЭКСПОРТ…
constexpr QRect kNoteBox(352, 8, 142, 25);

} // namespace

PreviewWindow::PreviewWindow(MessageSink& messages, PrintDialogs& dialogs, QWidget* parent, Controls controls)
    : QWidget(parent), m_messages(messages), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing the main window ends the program even while the preview is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kClientSize);
    move(kFirstPosition);

    if (controls == Controls::AtOnce)
        makeControls();
}

PreviewWindow::PreviewWindow(MessageSink& messages, QWidget* parent)
    : PreviewWindow(messages, std::make_unique<QtPrintDialogs>(), parent)
{
}

PreviewWindow::PreviewWindow(MessageSink& messages, std::unique_ptr<PrintDialogs> ownDialogs, QWidget* parent)
    : PreviewWindow(messages, *ownDialogs, parent)
{
    m_ownDialogs = std::move(ownDialogs);
}

PreviewWindow::~PreviewWindow() = default;

SheetPicture& PreviewWindow::sheet()
{
    makeControls();
    return *m_sheetImage;
}

void PreviewWindow::makeControls()
{
    if (m_scrollArea != nullptr)
        return;
    createControls();
    placeControls();
}

void PreviewWindow::createControls()
{
    // The window's font is its controls'.
    setFont(makeFont(kWindowFont));
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("ScrollBox1"));
    // The sheet moves while a thumb is dragged, not only when it is let go.
    m_scrollArea->horizontalScrollBar()->setTracking(true);
    m_scrollArea->verticalScrollBar()->setTracking(true);
    m_sheetImage = new SheetImage;
    m_sheetImage->setObjectName(QStringLiteral("Image1"));
    m_scrollArea->setWidget(m_sheetImage);
    connect(m_sheetImage, &SheetImage::pictureChanged, this, &PreviewWindow::updateButtons);

    QWidget* previous = m_scrollArea;
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(row.text), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setAutoDefault(false);
        connectHandler(button, &QAbstractButton::clicked, this, m_messages,
                       [this, handler = row.handler] { (this->*handler)(); });
        // Each key clicks the button; a shortcut owned by the button works only
        // while it is shown and enabled. A screen reader names the keys.
        QStringList keys;
        for (const char* key : row.keys)
            if (key) {
                keys << QString::fromLatin1(key);
                auto* shortcut = new QShortcut(QKeySequence(keys.last(), QKeySequence::PortableText), button);
                connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
            }
        if (!keys.isEmpty())
            button->setAccessibleDescription(keys.join(QStringLiteral(", ")));
        if (!row.takesFocus) {
            button->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        setTabOrder(previous, button);
        previous = button;
    }
    m_noteBox = new QCheckBox(QString::fromUtf8("С расчётной запиской"), this);
    m_noteBox->setObjectName(QStringLiteral("CheckNote"));
    m_noteBox->setAccessibleDescription(
        QString::fromUtf8("Печать и экспорт в PDF добавляют после листа расчётную записку"));
    m_noteBox->setChecked(addsNote());
    connect(m_noteBox, &QCheckBox::toggled, this, [this](bool checked) {
        m_addsNote = checked;
        emit addsNoteChanged(checked);
    });
    setTabOrder(previous, m_noteBox);

    // Zoom in and out by steps: Ctrl with the wheel over the sheet, or with
    // plus (or the equals sign it shares a key with) and minus.
    const std::pair<const char*, bool> zoomKeys[] = {{"Ctrl++", true}, {"Ctrl+=", true}, {"Ctrl+-", false}};
    for (const auto& [keys, in] : zoomKeys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys), QKeySequence::PortableText), this);
        connect(shortcut, &QShortcut::activated, this, [this, in = in] { zoomBy(in ? kZoomStep : 1 / kZoomStep); });
    }
    m_scrollArea->viewport()->installEventFilter(this);
    updateButtons();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int steps = wheel->angleDelta().y();
            if (steps != 0)
                zoomBy(steps > 0 ? kZoomStep : 1 / kZoomStep, wheel->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::zoomBy(qreal factor, std::optional<QPoint> anchor)
{
    setZoom(m_sheetImage->zoom() * factor, anchor);
}

void PreviewWindow::zoomToActualSize()
{
    makeControls();
    setZoom(1, std::nullopt);
}

void PreviewWindow::zoomToFit()
{
    makeControls();
    const QSize picture = m_sheetImage->picture().size();
    if (picture.isEmpty())
        return;
    // The whole sheet inside the scroll box, with no scroll bar left.
    const QSize room = m_scrollArea->maximumViewportSize();
    setZoom(std::min(qreal(room.width()) / picture.width(), qreal(room.height()) / picture.height()), std::nullopt);
}

void PreviewWindow::setZoom(qreal zoom, std::optional<QPoint> anchor)
{
    // The point of the sheet under `anchor` (the middle of the view unless
    // given) stays where it is.
    const QPoint inView = anchor.value_or(m_scrollArea->viewport()->rect().center());
    QScrollBar* horizontal = m_scrollArea->horizontalScrollBar();
    QScrollBar* vertical = m_scrollArea->verticalScrollBar();
    const qreal before = m_sheetImage->zoom();
    const QPointF onSheet = (QPointF(horizontal->value(), vertical->value()) + inView) / before;
    m_sheetImage->setZoom(zoom);
    const QPointF after = onSheet * m_sheetImage->zoom() - inView;
    horizontal->setValue(qRound(after.x()));
    vertical->setValue(qRound(after.y()));
}

void PreviewWindow::placeControls()
{
    if (m_scrollArea == nullptr)
        return;
    m_scrollArea->setGeometry(0, kScrollBoxTop, width(), height() - kScrollBoxTop);
    const int widthGrowth = width() - kClientSize.width();
    for (const ButtonRow& row : kButtons) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(row.name));
        button->setGeometry(row.anchor == Anchor::TopRight ? row.designed.translated(widthGrowth, 0) : row.designed);
    }
    m_noteBox->setGeometry(kNoteBox);
}

void PreviewWindow::setVisible(bool visible)
{
    // Made before the window shows: children made later would stay hidden.
    if (visible)
        makeControls();
    QWidget::setVisible(visible);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again after ЗАКРЫТЬ, the window stays where the user left it.
    if (!m_placed) {
        m_placed = true;
        PlaceOnItsScreen(*this, kFirstPosition);
    }
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

QPrinter& PreviewWindow::printer()
{
    // Made at the first print or printer setup: finding the printers is slow and
    // most runs never print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void PreviewWindow::printSheet()
{
    makeControls();
    if (!m_dialogs.runPrintDialog(printer()))
        return;
    const std::optional<NotePages> note = notePages();
    PrintSheet(printer(), m_sheetImage->picture(), m_sheetImage->size(), m_sheetImage->scene(),
               note ? &*note : nullptr);
}

bool PreviewWindow::addsNote() const
{
    if (m_addsNoteSource) {
        m_addsNote = m_addsNoteSource();
        m_addsNoteSource = nullptr;
    }
    return m_addsNote;
}

void PreviewWindow::setAddsNoteFrom(std::function<bool()> source)
{
    m_addsNoteSource = std::move(source);
    if (m_noteBox != nullptr)
        m_noteBox->setChecked(addsNote());
}

void PreviewWindow::setAddsNote(bool adds)
{
    m_addsNoteSource = nullptr;
    m_addsNote = adds;
    if (m_noteBox != nullptr)
        m_noteBox->setChecked(adds);
}

std::optional<NotePages> PreviewWindow::notePages() const
{
    if (!addsNote() || !m_data)
        return std::nullopt;
    return NotePages(MakeCalculationNote(*m_data, LocaleDecimalSeparator()),
                     {QFileInfo(m_projectFile).fileName(), QDate::currentDate()});
}

void PreviewWindow::printerSettings()
{
    m_dialogs.runPrinterSetupDialog(printer());
}

void PreviewWindow::closePreview()
{
    close();
}

void PreviewWindow::setExportChooser(ExportChooser& chooser)
{
    m_exportChooser = &chooser;
}

void PreviewWindow::setProjectFile(const QString& projectFile)
{
    m_projectFile = projectFile;
    m_exportDestination.setProjectFile(projectFile);
}

void PreviewWindow::setProjectData(const ProjectData& data)
{
    m_data = data;
}

void PreviewWindow::updateButtons()
{
    // A project with no drawing has nothing to print; there is nothing to
    // export until a sheet has been composed.
    findChild<QPushButton*>(QStringLiteral("ButtonPrint"))->setEnabled(m_sheetImage->notice().isEmpty());
    findChild<QPushButton*>(QStringLiteral("ButtonExport"))
        ->setEnabled(!m_sheetImage->picture().isNull() && m_sheetImage->scene() != nullptr);
}

void PreviewWindow::setSheetMissing(bool missing)
{
    makeControls();
    m_sheetImage->setNotice(missing ? QString::fromUtf8("Для этого проекта чертежа нет: листы результатов есть "
                                                        "только для целого числа этажей или компенсаторов. "
                                                        "Печатать и экспортировать нечего.")
                                    : QString());
    updateButtons();
}

void PreviewWindow::exportSheet()
{
    makeControls();
    if (m_sheetImage->picture().isNull() || m_sheetImage->scene() == nullptr)
        return;
    if (m_exportChooser == nullptr) {
        m_ownExportChooser = std::make_unique<QtExportChooser>();
        m_exportChooser = m_ownExportChooser.get();
    }
    const std::optional<ExportDialogChoice> choice =
        m_exportChooser->chooseExportFile(m_exportDestination.dialogStart());
    if (!choice)
        return;
    const ExportDestination::Target target = m_exportDestination.accept(*choice);
    const std::optional<NotePages> note = target.format == ExportFormat::Pdf ? notePages() : std::nullopt;
    ExportSheet(target.path, target.format, m_sheetImage->picture(), *m_sheetImage->scene(), kDefaultExportDpi,
                QString(), note ? &*note : nullptr);
}

} // namespace zorvik
