// Writes what the web page draws the result sheet from into the folder given on
// the command line: pic1.svg to pic8.svg, the template drawings, and
// layout.json, where each template's values go.

#include "DrawingProgram.h"
#include "SheetTemplate.h"
#include "WebSheetData.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

int writeSheets(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make the folder %s\n", qPrintable(arguments[0]));
        return 1;
    }
    for (const zorvik::SheetTemplate& sheet : zorvik::SheetTemplates())
        if (!writeFile(folder.filePath(zorvik::WebSheetSvgName(sheet)), zorvik::TemplateDrawingSvg(sheet)))
            return 1;
    return writeFile(folder.filePath(QStringLiteral("layout.json")), zorvik::WebSheetLayoutJson()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 1, 1, "OUTPUT-FOLDER", writeSheets);
}
