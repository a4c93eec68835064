// The seams the windows are given: the default error display that every handler
// runs through and the real message boxes. The real file dialogs have tests of
// their own.

#include "ErrorDisplay.h"
#include "Errors.h"
#include "FileIoError.h"
#include "ModalDialogWatchdog.h"
#include "QtMessageSink.h"
#include "TestSeams.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <new>
#include <stdexcept>

using Raise = std::function<void()>;
// A test data table stores its cells as QVariant, so this type must be registered before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(Raise)

class SeamTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void errorBoxText_data();
    void errorBoxText();
    void anErrorEscapingAHandlerIsShownOnce_data();
    void anErrorEscapingAHandlerIsShownOnce();
    void aConnectedHandlerNeverLetsAnErrorReachTheEventLoop();
    void messageBoxes_data();
    void messageBoxes();

private:
    ModalDialogWatchdog m_watchdog;
};

// Qt Test calls this after each data row, so an unused answer or a dialog nobody expected fails
// the row that caused it.
void SeamTest::cleanup()
{
    // Counted first, because takeUnexpected() also drops the answers still waiting.
    QCOMPARE(m_watchdog.pendingAnswers(), 0);
    const QStringList unexpected = m_watchdog.takeUnexpected();
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QStringLiteral(", "))));
}

// Only the last character decides whether a stop is added: "I/O error 13" gains one, "Access
// denied." keeps its own, and the stop inside "p.bmp" does not count.
void SeamTest::errorBoxText_data()
{
    QTest::addColumn<QByteArray>("what");
    QTest::addColumn<QString>("shown");

    QTest::addRow("full stop added") << QByteArray("File not found") << QStringLiteral("File not found.");
    QTest::addRow("a number at the end") << QByteArray("I/O error 13") << QStringLiteral("I/O error 13.");
    QTest::addRow("already ends with a stop") << QByteArray("Cannot create file \"/a/p.bmp\". Access denied.")
                                              << QStringLiteral("Cannot create file \"/a/p.bmp\". Access denied.");
    QTest::addRow("a stop inside only") << QByteArray("Cannot create file \"/a/p.bmp\". Access denied")
                                        << QStringLiteral("Cannot create file \"/a/p.bmp\". Access denied.");
    // Both sides are UTF-8 bytes, so a message decoded as Latin-1 would fail this row.
    QTest::addRow("non-ASCII path") << QByteArray("Cannot create file \"/проекты/p.bmp\". Disk full")
                                    << QString::fromUtf8("Cannot create file \"/проекты/p.bmp\". Disk full.");
}

void SeamTest::errorBoxText()
{
    QFETCH(QByteArray, what);
    QFETCH(QString, shown);
    QCOMPARE(zorvik::errorBoxText(what.constData()), shown);
}

void SeamTest::anErrorEscapingAHandlerIsShownOnce_data()
{
    QTest::addColumn<Raise>("raise");
    QTest::addColumn<QString>("shown"); // empty: the handler ends normally and nothing is shown

    QTest::addRow("file error") << Raise([] { throw zorvik::FileIoError(zorvik::FileIoError::FileNotFound); })
                                << QStringLiteral("File not found.");
    QTest::addRow("arithmetic error") << Raise([] { throw zorvik::FloatOverflowError(); })
                                      << QStringLiteral("Floating point overflow.");
    QTest::addRow("other standard error")
        << Raise([] { throw std::runtime_error("Stream write error"); }) << QStringLiteral("Stream write error.");
    // The standard leaves this what() text to the library; the row expects the "std::bad_alloc"
    // that libstdc++ and libc++ return, plus the added stop.
    QTest::addRow("out of memory") << Raise([] { throw std::bad_alloc(); }) << QStringLiteral("std::bad_alloc.");
    QTest::addRow("no error") << Raise([] {}) << QString();
}

void SeamTest::anErrorEscapingAHandlerIsShownOnce()
{
    QFETCH(Raise, raise);
    QFETCH(QString, shown);

    RecordingMessageSink messages;
    // Set only when raise() returns, so it shows whether the exception cut the handler short.
    bool finished = false;
    zorvik::runHandler(messages, [&] {
        raise();
        finished = true;
    });

    QCOMPARE(finished, shown.isEmpty());
    // A failed count ends the test here, before first() could be called on an empty list.
    QCOMPARE(messages.boxes.size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty()) {
        QCOMPARE(messages.boxes.first().kind, RecordingMessageSink::Kind::Error);
        QCOMPARE(messages.boxes.first().text, shown);
    }
}

// Exceptions must not pass through Qt's event delivery, so the connected wrapper has to catch
// them. The second click shows that the connection survives the first error: two runs, two boxes.
// mouseClick delivers its events directly, so the counts can be read straight afterwards.
void SeamTest::aConnectedHandlerNeverLetsAnErrorReachTheEventLoop()
{
    RecordingMessageSink messages;
    QPushButton button;
    int runs = 0;
    zorvik::connectHandler(&button, &QAbstractButton::clicked, &button, messages, [&] {
        ++runs;
        throw zorvik::FileIoError(zorvik::FileIoError::AccessDenied);
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(runs, 2);
    QCOMPARE(messages.boxes.size(), 2);
    QCOMPARE(messages.boxes.last().text, QStringLiteral("File access denied."));
}

void SeamTest::messageBoxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QMessageBox::Icon>("icon");

    QTest::addRow("input message") << false << QString::fromUtf8("Высота этажа") << QMessageBox::NoIcon;
    QTest::addRow("default error display") << true << QStringLiteral("ZORVIK") << QMessageBox::Critical;
}

void SeamTest::messageBoxes()
{
    QFETCH(bool, error);
    QFETCH(QString, title);
    QFETCH(QMessageBox::Icon, icon);

    const QString text = error ? QStringLiteral("File not found.") : QString::fromUtf8("Неверный формат числа.");
    bool answered = false;
    // Queued before the box opens, because the call that shows it returns only once the box is
    // closed; the watchdog's timer fires inside the box's own event loop.
    m_watchdog.answerNext([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        answered = true;
        // A failed check returns from this lambda alone and leaves the box open. The watchdog's
        // next poll then finds no answer waiting, records the box as unexpected and rejects it, so
        // the test does not hang.
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->icon(), icon);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box->isModal());
        box->button(QMessageBox::Ok)->click();
    });

    zorvik::QtMessageSink sink;
    if (error)
        sink.showError(text);
    else
        sink.showInputMessage(title, text);
    // Catches a sink that returns without showing a box, in which case the checks above would not
    // have run.
    QVERIFY(answered);
}

QTEST_MAIN(SeamTest)
#include "SeamTest.moc"
