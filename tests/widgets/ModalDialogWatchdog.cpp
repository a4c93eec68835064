#include "ModalDialogWatchdog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

ModalDialogWatchdog::ModalDialogWatchdog()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalDialogWatchdog::poll);
    m_timer.start();
}

void ModalDialogWatchdog::answerNext(std::function<void(QWidget*)> answer)
{
    m_answers.push_back(std::move(answer));
}

QStringList ModalDialogWatchdog::takeUnexpected()
{
    QStringList unexpected;
    unexpected.swap(m_unexpected);
    m_answers.clear();
    return unexpected;
}

void ModalDialogWatchdog::answerEveryMessageBox()
{
    if (!m_answerMessageBoxes)
        qApp->installEventFilter(this);
    m_answerMessageBoxes = true;
}

QList<ModalDialogWatchdog::MessageBox> ModalDialogWatchdog::takeMessageBoxes()
{
    QList<MessageBox> boxes;
    boxes.swap(m_messageBoxes);
    return boxes;
}

bool ModalDialogWatchdog::eventFilter(QObject* watched, QEvent* event)
{
    // A box is answered from its own event loop as soon as it shows, rather than
    // at the timer's next turn, so that many boxes cost little time.
    if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
        QTimer::singleShot(0, this, &ModalDialogWatchdog::poll);
    return QObject::eventFilter(watched, event);
}

void ModalDialogWatchdog::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == m_answering)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && m_answerMessageBoxes) {
        m_messageBoxes.append({box->windowTitle(), box->text()});
        box->done(QMessageBox::Ok);
        return;
    }
    if (!m_answers.empty()) {
        // Answered from the event loop rather than from this timer: an answer
        // that opens another box (say, a question before a file is replaced)
        // must leave the timer free to see it.
        // A box answered while another dialog's answer is still running (the
        // question over a file dialog) hands that dialog back when it is done:
        // the dialog closes only after its question's loop has ended, and the
        // timer must not take it for an unexpected one in between.
        const QPointer<QWidget> outer = m_answering;
        m_answering = modal;
        QTimer::singleShot(0, this,
                           [this, outer, target = QPointer<QWidget>(modal), answer = std::move(m_answers.front())] {
                               if (target)
                                   answer(target);
                               m_answering = outer;
                           });
        m_answers.pop_front();
        return;
    }
    m_unexpected
        << QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
