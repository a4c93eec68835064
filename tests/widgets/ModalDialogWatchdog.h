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
class ModalDialogWatchdog : public QObject {
public:
    ModalDialogWatchdog();

    void answerNext(std::function<void(QWidget*)> answer);
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    QStringList takeUnexpected();

private:
    void poll();

    QTimer m_timer;
    std::deque<std::function<void(QWidget*)>> m_answers;
    QPointer<QWidget> m_answering;
    QStringList m_unexpected;
};
