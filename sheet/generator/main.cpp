// Draws the eight template pictures of the result sheet into the folder given on
// the command line: pic1.bmp to pic4.bmp (risers), pic5.bmp to pic8.bmp (sections).

#include "BitmapFile.h"
#include "DrawingProgram.h"
#include "SheetDrawing.h"
#include "SheetTemplate.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

int drawTemplates(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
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

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT-FOLDER", drawTemplates);
}
