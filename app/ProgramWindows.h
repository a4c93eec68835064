#pragma once

#include "QtFileChooser.h"
#include "QtMessageSink.h"
#include "QtPrintDialogs.h"
#include "Unit1.h"
#include "Unit2.h"

namespace zorvik {

// Names the application and gives it its icon; needs the application object.
void SetUpApplication();

// The program's two windows, created as the program starts them: the main
// window first, the hidden preview window second, with the real message boxes,
// file dialogs and printer dialogs. Showing Form1 is left to the caller.
class ProgramWindows {
public:
    ProgramWindows();

    TForm1& form1() { return m_form1; }
    TForm2& form2() { return m_form2; }

private:
    QtMessageSink m_messages;
    QtFileChooser m_files;
    TForm1 m_form1;
    QtPrintDialogs m_printDialogs;
    TForm2 m_form2;
};

} // namespace zorvik
