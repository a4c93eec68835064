// The main routine: the application with its title, the main window first, the
// hidden preview window second, then the message loop until the main window
// closes.

#include "Artwork.h"
#include "ErrorDisplay.h"
#include "QtFileChooser.h"
#include "QtMessageSink.h"
#include "QtPrintDialogs.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(zorvik::kApplicationTitle));
    QApplication::setWindowIcon(zorvik::artwork::windowIcon());

    zorvik::QtMessageSink messages;
    zorvik::QtFileChooser files;
    zorvik::TForm1 form1(messages, files);
    zorvik::QtPrintDialogs printDialogs;
    zorvik::TForm2 form2(messages, printDialogs);
    form1.setPreviewWindow(form2);

    form1.show();
    return QApplication::exec();
}
