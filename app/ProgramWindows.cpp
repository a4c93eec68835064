/*
 * Builds the main and preview windows, connects them, and keeps a few of the user's choices in an
 * INI file between runs. The constructor hands the preview window to the main one and leaves the
 * album window to be made at the main window's request. Choices are read late, when a window needs
 * them, and written back when a window signals a change.
 */
#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "ObjectFolder.h"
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
const QString kAlbumFolderSetting = QStringLiteral("album/folder");
const QString kAlbumNotesSetting = QStringLiteral("album/calculationNotes");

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
    // The lambda captures nothing and opens the settings itself, so it can be called at any later
    // time; with nothing stored the answer is false.
    m_previewWindow.setAddsNoteFrom([] { return settings().value(kNoteSetting, false).toBool(); });
    QObject::connect(&m_previewWindow, &PreviewWindow::addsNoteChanged,
                     [](bool adds) { settings().setValue(kNoteSetting, adds); });
    QObject::connect(&m_mainWindow, &MainWindow::albumRequested, [this] { showAlbumWindow(); });
}

AlbumWindow& ProgramWindows::albumWindow()
{
    if (!m_albumWindow) {
        m_albumWindow = std::make_unique<AlbumWindow>(m_messages, m_printDialogs, m_albumChooser);
        // Set before the signal below is connected, so restoring the stored choice does not write
        // it back.
        m_albumWindow->setAddsNotes(settings().value(kAlbumNotesSetting, false).toBool());
        QObject::connect(m_albumWindow.get(), &AlbumWindow::addsNotesChanged,
                         [](bool adds) { settings().setValue(kAlbumNotesSetting, adds); });
        QObject::connect(m_albumWindow.get(), &AlbumWindow::folderOpened,
                         [](const QString& folder) { settings().setValue(kAlbumFolderSetting, folder); });
    }
    return *m_albumWindow;
}

void ProgramWindows::showAlbumWindow()
{
    // Taken before albumWindow(), which makes the window and would leave this false every time.
    const bool first = !m_albumWindow;
    AlbumWindow& window = albumWindow();
    window.show();
    window.raise();
    window.activateWindow();
    // The last object the user worked on opens again; one that has gone since
    // leaves the window empty, with no message over it.
    const QString folder = settings().value(kAlbumFolderSetting).toString();
    // Only the call that makes the window reopens the folder; later calls keep what it shows.
    // Exceptions other than ObjectFolderError go on to runHandler.
    if (first && !folder.isEmpty())
        runHandler(m_messages, [&] {
            try {
                window.openFolder(folder);
            } catch (const ObjectFolderError&) {
            }
        });
}

} // namespace zorvik
