#pragma once

#include "AlbumWindow.h"
#include "MainWindow.h"
#include "PreviewWindow.h"
#include "QtAlbumChooser.h"
#include "QtFileChooser.h"
#include "QtMessageSink.h"
#include "QtPrintDialogs.h"

#include <memory>

namespace zorvik {

// Names the application and gives it its icon; needs the application object.
void SetUpApplication();

// The program's two windows, created as the program starts them: the main
// window first, the hidden preview window second (the album's window only when
// asked for), with the real message boxes,
// file dialogs and printer dialogs, and the user's choices of the last run. The
// preview's controls are made with the
// main window's other pages, after its first paint. Showing the main window is
// left to the caller.
class ProgramWindows {
public:
    ProgramWindows();

    MainWindow& mainWindow() { return m_mainWindow; }
    PreviewWindow& previewWindow() { return m_previewWindow; }
    // The object's album, made when the user first asks for it.
    AlbumWindow& albumWindow();
    void showAlbumWindow();

private:
    QtMessageSink m_messages;
    QtFileChooser m_files;
    MainWindow m_mainWindow;
    QtPrintDialogs m_printDialogs;
    PreviewWindow m_previewWindow;
    QtAlbumChooser m_albumChooser;
    std::unique_ptr<AlbumWindow> m_albumWindow;
};

} // namespace zorvik
