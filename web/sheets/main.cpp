// Writes what the web page draws the result sheet from into the folder given on
// the command line: pic1.svg to pic8.svg, the template drawings, and
// layout.json, where each template's values go.

#include "DrawingProgram.h"
#include "SheetTemplate.h"
#include "WebSheetData.h"

#include <QDir>

namespace {

int writeSheets(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
    if (!zorvik::MakeDrawingFolder(folder))
        return 1;
    for (const zorvik::SheetTemplate& sheet : zorvik::SheetTemplates())
        if (!zorvik::WriteDrawnFile(folder.filePath(zorvik::WebSheetSvgName(sheet)), zorvik::TemplateDrawingSvg(sheet)))
            return 1;
    return zorvik::WriteDrawnFile(folder.filePath(QStringLiteral("layout.json")), zorvik::WebSheetLayoutJson()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT-FOLDER", writeSheets);
}
