#include "WindowsFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void WindowsFixture::startWindows()
{
    closeWindows();
    m_messages = std::make_unique<RecordingMessageSink>();
    m_files = std::make_unique<ScriptedFileChooser>();
    m_form1 = std::make_unique<zorvik::TForm1>(*m_messages, *m_files);
    m_form2 = std::make_unique<zorvik::TForm2>(*m_messages);
    m_form1->setPreviewWindow(*m_form2);
    m_form1->show();
    QApplication::setActiveWindow(m_form1.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form1.get()));
    // The pages after the start page are made once the window has been painted.
    QTRY_VERIFY(m_form1->findChild<QLineEdit*>(QStringLiteral("EditX7")));
}

void WindowsFixture::closeWindows()
{
    m_form2.reset();
    m_form1.reset();
}
