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

ProgramWindows::ProgramWindows() : m_form1(m_messages, m_files), m_form2(m_messages, m_printDialogs)
{
    m_form1.setPreviewWindow(m_form2);
}

} // namespace zorvik
