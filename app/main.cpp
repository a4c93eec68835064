// The main routine: the application with its title, the main window first, the
// hidden preview window second, then the message loop until the main window
// closes.

#include "ProgramWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    zorvik::SetUpApplication();
    zorvik::ProgramWindows windows;
    windows.mainWindow().show();
    return QApplication::exec();
}
