// Draws the eight template pictures of the result sheet into the folder given on
// the command line: pic1.bmp to pic4.bmp (risers), pic5.bmp to pic8.bmp (sections).

#include "BitmapFile.h"
#include "DrawingProgram.h"
#include "SheetDrawing.h"
#include "SheetTemplate.h"

#include <QDir>

namespace {

int drawTemplates(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
    const auto templates = zorvik::SheetTemplates();
    for (const zorvik::SheetTemplate& sheet : templates) {
        const QString path = folder.filePath(QString::fromUtf8(sheet.fileName));
        if (!zorvik::WriteDrawnFile(path, zorvik::EncodeBitmap24(zorvik::DrawSheetTemplate(sheet))))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT-FOLDER", drawTemplates);
}
