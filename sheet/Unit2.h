#pragma once

#include "SheetPicture.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QPrinter;
class QScrollArea;

namespace zorvik {

class MessageSink;
class PrintDialogs;

// Image1 of the preview window: the result sheet at one screen pixel per sheet
// pixel. It takes the size of a picture with positive sides and keeps its size
// while it is empty.
class SheetImage : public QWidget, public SheetPicture {
    Q_OBJECT

public:
    explicit SheetImage(QWidget* parent = nullptr);

    void clearPicture() override;
    void setPicture(const QImage& sheet) override;
    const QImage& picture() const override { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

// The preview window: hidden from start-up until the result page shows it; it
// shows the result sheet in a scrollable area and prints it. Closing it only
// hides it, so it keeps its sheet and where it was scrolled to.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    // `messages` is where the default error display of its handlers goes;
    // `dialogs` runs the print and printer setup dialogs.
    TForm2(MessageSink& messages, PrintDialogs& dialogs, QWidget* parent = nullptr);
    // A window that runs the platform's own printer dialogs.
    explicit TForm2(MessageSink& messages, QWidget* parent = nullptr);
    ~TForm2() override;

    SheetPicture& sheet() { return *Image1; }

    // The event handlers, each named after the button it was made for.
    void ButtonPrintClick(); // "ПЕЧАТЬ"
    void Button2Click();     // "Настройки принтера"
    void Button1Click();     // "ЗАКРЫТЬ"

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm2(MessageSink& messages, std::unique_ptr<PrintDialogs> ownDialogs, QWidget* parent);
    void createControls();
    void placeControls();
    QPrinter& printer();

    MessageSink& m_messages;
    std::unique_ptr<PrintDialogs> m_ownDialogs;
    PrintDialogs& m_dialogs;
    // One printer for the whole run, so that what the printer settings and the
    // print dialog chose holds for every later print.
    std::unique_ptr<QPrinter> m_printer;

    QScrollArea* ScrollBox1 = nullptr;
    SheetImage* Image1 = nullptr;
    // ButtonPrint, Button1 and Button2 are found by their object names.
};

} // namespace zorvik
