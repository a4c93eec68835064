#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "Pictures.h"

#include <QApplication>

namespace zorvik {

void SetUpApplication()
{
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setWindowIcon(pictures::windowIcon());
}

ProgramWindows::ProgramWindows()
    : m_mainWindow(m_messages, m_files),
      m_previewWindow(m_messages, m_printDialogs, nullptr, PreviewWindow::Controls::WhenFirstUsed)
{
    m_mainWindow.setPreviewWindow(m_previewWindow);
}

} // namespace zorvik
