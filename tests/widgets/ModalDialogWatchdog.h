#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>

#include <QWidget>

// Watches for modal dialogs while a test runs. A test that expects one says so
// with answerNext(); the dialog is then handed to that answer, which must close
// it. Any other modal dialog is recorded and closed, so a test can never hang
// on a box nobody answers, and takeUnexpected() lets the test fail for it.
//
// A test that drives the windows at random turns on answerEveryMessageBox():
// every message box is then answered with OK as soon as it shows, and its title
// and text are kept for takeMessageBoxes().
class ModalDialogWatchdog : public QObject {
public:
    ModalDialogWatchdog();

    void answerNext(std::function<void(QWidget*)> answer);
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    QStringList takeUnexpected();

    struct MessageBox {
        QString title;
        QString text;
    };
    void answerEveryMessageBox();
    QList<MessageBox> takeMessageBoxes();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    QTimer m_timer;
    bool m_answerMessageBoxes = false;
    QList<MessageBox> m_messageBoxes;
    std::deque<std::function<void(QWidget*)>> m_answers;
    QPointer<QWidget> m_answering;
    QStringList m_unexpected;
};
