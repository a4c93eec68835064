/*
 * Shows a composed sheet as a bitmap in a scrolling preview window and sends that bitmap to a
 * printer. SheetImage holds the picture and takes its size, which gives the scroll area its range;
 * printing reads both back from it. The buttons come from one table: createControls makes them
 * under their object names and placeControls finds them by those names, so creation must come
 * first. Both print dialogs and the printing itself share one QPrinter, which lives as long as the
 * window.
 */
#include "Unit2.h"

#include "ErrorDisplay.h"
#include "Fonts.h"
#include "QtPrintDialogs.h"
#include "SheetPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <array>

namespace zorvik {

namespace {

constexpr QSize kClientSize(721, 655);
constexpr QPoint kFirstPosition(454, 157);
constexpr int kScrollBoxTop = 40;
constexpr QSize kEmptySheetSize(289, 169);

enum class Anchor { TopLeft, TopRight };

// The name doubles as the key by which placeControls finds the button, so it must be unique among
// the form's children.
struct ButtonRow {
    const char* name;
    const char* text;
    QRect designed; // in the client area as designed, 721 x 655
    Anchor anchor;
    void (TForm2::*handler)();
};

// In creation order, which is also the keyboard order after the scroll area.
const std::array<ButtonRow, 3> kButtons = {{
    {"ButtonPrint", "ПЕЧАТЬ", QRect(8, 8, 97, 25), Anchor::TopLeft, &TForm2::ButtonPrintClick},
    {"Button1", "ЗАКРЫТЬ", QRect(619, 8, 97, 25), Anchor::TopRight, &TForm2::Button1Click},
    {"Button2", "Настройки принтера", QRect(112, 8, 145, 25), Anchor::TopLeft, &TForm2::Button2Click},
}};

} // namespace

SheetImage::SheetImage(QWidget* parent) : QWidget(parent)
{
    resize(kEmptySheetSize);
}

// The widget keeps its last size, so the scroll range stays as it was while nothing is painted.
void SheetImage::clearPicture()
{
    m_picture = QImage();
    update();
}

void SheetImage::setPicture(const QImage& sheet)
{
    // QImage shares its pixels until one side changes them, so this does not duplicate the bitmap.
    m_picture = sheet;
    // An empty picture leaves the former size in place and does not shrink the widget to nothing.
    if (sheet.width() > 0 && sheet.height() > 0)
        resize(sheet.size());
    update();
}

void SheetImage::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture);
}

TForm2::TForm2(MessageSink& messages, PrintDialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_messages(messages), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    // CustomizeWindowHint switches off the default title bar hints, so each wanted button is
    // listed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // Closing the main window ends the program even while the preview is shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(makeFont(kWindowFont));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(kClientSize);
    move(kFirstPosition);

    createControls();
    placeControls();
}

TForm2::TForm2(MessageSink& messages, QWidget* parent) : TForm2(messages, std::make_unique<QtPrintDialogs>(), parent)
{
}

TForm2::TForm2(MessageSink& messages, std::unique_ptr<PrintDialogs> ownDialogs, QWidget* parent)
    : TForm2(messages, *ownDialogs, parent)
{
    // The delegated constructor has already bound m_dialogs to the object. Moving the unique_ptr
    // changes its owner but not its address, so the reference stays valid.
    m_ownDialogs = std::move(ownDialogs);
}

TForm2::~TForm2() = default;

void TForm2::createControls()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // The sheet moves while a thumb is dragged, not only when it is let go.
    ScrollBox1->horizontalScrollBar()->setTracking(true);
    ScrollBox1->verticalScrollBar()->setTracking(true);
    // Made without a parent because setWidget hands ownership to the scroll area.
    Image1 = new SheetImage;
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(Image1);

    QWidget* previous = ScrollBox1;
    for (const ButtonRow& row : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(row.text), this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setAutoDefault(false);
        connectHandler(button, &QAbstractButton::clicked, this, m_messages,
                       [this, handler = row.handler] { (this->*handler)(); });
        setTabOrder(previous, button);
        previous = button;
    }
}

// Works from the current size, so it can be repeated freely. At a width of 821 the growth is 100:
// the right-anchored button moves from x 619 to 719, the others stay, and the scroll area fills
// everything below y 40.
void TForm2::placeControls()
{
    ScrollBox1->setGeometry(0, kScrollBoxTop, width(), height() - kScrollBoxTop);
    const int widthGrowth = width() - kClientSize.width();
    for (const ButtonRow& row : kButtons) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(row.name));
        button->setGeometry(row.anchor == Anchor::TopRight ? row.designed.translated(widthGrowth, 0) : row.designed);
    }
}

// Qt holds back the resize event of a hidden widget until it is shown, so the constructor's resize
// does not get here before the buttons exist.
void TForm2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

QPrinter& TForm2::printer()
{
    // Made at the first print or printer setup: finding the printers is slow and
    // most runs never print.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

// A refused dialog ends the click with nothing printed, but the printer object remains for the
// next one.
void TForm2::ButtonPrintClick()
{
    if (!m_dialogs.runPrintDialog(printer()))
        return;
    PrintSheet(printer(), Image1->picture(), Image1->size());
}

void TForm2::Button2Click()
{
    m_dialogs.runPrinterSetupDialog(printer());
}

void TForm2::Button1Click()
{
    close();
}

} // namespace zorvik
