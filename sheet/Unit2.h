#pragma once

#include "SheetPicture.h"

#include <QImage>
#include <QWidget>

class QScrollArea;

namespace zorvik {

class MessageSink;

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
// shows the result sheet in a scrollable area. Closing it only hides it.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    // `messages` is where the default error display of its handlers goes.
    explicit TForm2(MessageSink& messages, QWidget* parent = nullptr);

    SheetPicture& sheet() { return *Image1; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[maybe_unused]] MessageSink& m_messages;
    QScrollArea* ScrollBox1 = nullptr;
    SheetImage* Image1 = nullptr;
};

} // namespace zorvik
