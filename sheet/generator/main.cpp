// Draws the eight template pictures of the result sheet into the folder given on
// the command line: pic1.bmp to pic4.bmp (risers), pic5.bmp to pic8.bmp (sections).

#include "BitmapFile.h"
#include "SheetDrawing.h"
#include "SheetTemplate.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    // The drawings never appear on a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto templates = zorvik::SheetTemplates();
    for (const zorvik::SheetTemplate& sheet : templates) {
        const QImage picture = zorvik::DrawSheetTemplate(sheet);
        const QString path = folder.filePath(QString::fromUtf8(sheet.fileName));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(zorvik::EncodeBitmap24(picture)) < 0 || !file.commit()) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
