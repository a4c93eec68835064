/*
 * Builds and tears down the two windows under test, joined as in a running program, on fresh
 * recording seams each time.
 */
#include "WindowsFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void WindowsFixture::startWindows()
{
    // Windows of an earlier run hold references to the old seams, so they must go before the
    // assignments below destroy those seams.
    closeWindows();
    m_messages = std::make_unique<RecordingMessageSink>();
    m_files = std::make_unique<ScriptedFileChooser>();
    m_mainWindow = std::make_unique<zorvik::MainWindow>(*m_messages, *m_files);
    m_preview = std::make_unique<zorvik::PreviewWindow>(*m_messages);
    m_mainWindow->setPreviewWindow(*m_preview);
    m_mainWindow->show();
    QApplication::setActiveWindow(m_mainWindow.get());
    QVERIFY(QTest::qWaitForWindowActive(m_mainWindow.get()));
    // The pages after the start page are made once the window has been painted.
    QTRY_VERIFY(m_mainWindow->findChild<QLineEdit*>(QStringLiteral("EditX7")));
}

void WindowsFixture::closeWindows()
{
    m_preview.reset();
    m_mainWindow.reset();
}
