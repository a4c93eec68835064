// The main routine: the application with its title, the main window first, the
// hidden preview window second, the project named on the command line if any,
// then the message loop until the main window closes.

#include "ProgramWindows.h"

#include <QApplication>

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // The sheet's drawings are painted again as the program runs (to print
    // them as lines, to export them) and must match the templates pixel for
    // pixel: FreeType letters them as the build drew them, DirectWrite would not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication application(argc, argv);
    zorvik::SetUpApplication();
    zorvik::ProgramWindows windows;
    windows.mainWindow().show();
    // "zorvik FILE.zv", as the desktop starts it for a project opened there.
    const QStringList files = QApplication::arguments().mid(1);
    if (!files.isEmpty())
        windows.mainWindow().openOnStart(files.first());
    return QApplication::exec();
}
