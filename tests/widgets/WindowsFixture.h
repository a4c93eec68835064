#pragma once

#include "MainWindow.h"
#include "PreviewWindow.h"
#include "TestSeams.h"

#include <QObject>

#include <memory>

// The base of tests that drive both windows as the program creates them at
// start-up, on seams that record and answer from a script.
class WindowsFixture : public QObject {
    Q_OBJECT

protected:
    // New seams and windows (a later call is a new run of the program); the
    // main window shown, active and with every page made. Fails the test when
    // it does not get there.
    void startWindows();
    void closeWindows();

    std::unique_ptr<RecordingMessageSink> m_messages;
    std::unique_ptr<ScriptedFileChooser> m_files;
    std::unique_ptr<zorvik::MainWindow> m_mainWindow;
    std::unique_ptr<zorvik::PreviewWindow> m_preview;
};
