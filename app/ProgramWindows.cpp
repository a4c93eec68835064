#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "Pictures.h"

#include <QApplication>
#include <QSettings>

namespace zorvik {

namespace {

// The choices the program keeps between runs, in the user's own settings.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ZORVIK"), QStringLiteral("zorvik"));
}

const QString kNoteSetting = QStringLiteral("preview/calculationNote");

} // namespace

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
    m_previewWindow.setAddsNoteFrom([] { return settings().value(kNoteSetting, false).toBool(); });
    QObject::connect(&m_previewWindow, &PreviewWindow::addsNoteChanged,
                     [](bool adds) { settings().setValue(kNoteSetting, adds); });
}

} // namespace zorvik
