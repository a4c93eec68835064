#include "ComposeSheet.h"

#include "BitmapFile.h"
#include "Calculation.h"
#include "NumberText.h"
#include "SheetPicture.h"
#include "SheetTextStyle.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace zorvik {

namespace {

QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void composeFrom(ProjectData& data, SheetPicture& picture, char separator, const QString& programFolder)
{
    picture.clearPicture();
    ComputeResults(data);

    const SheetTemplate* sheet = ChooseSheetTemplate(data);
    if (sheet == nullptr)
        return;

    const QString path =
        withTrailingSeparator(QDir::fromNativeSeparators(programFolder)) + QString::fromUtf8(sheet->fileName);
    // Drawn on a bitmap of our own and handed over finished, so that a failed
    // read leaves the picture empty and nobody sees a half-written sheet.
    QImage image = LoadBitmapFile(path);
    {
        QPainter painter(&image);
        const QFont font = SheetFont();
        for (const SheetText& text : SheetTexts(*sheet, data, separator))
            DrawSheetText(painter, font, text.x, text.y, text.text);
    }
    picture.setPicture(image);
}

} // namespace

QString ProgramFolder()
{
    return withTrailingSeparator(QCoreApplication::applicationDirPath());
}

void ComposeSheet(ProjectData& data, SheetPicture& picture, const QString& programFolder)
{
    // Read at every composition: the user may change the regional settings while
    // the program runs.
    const char separator = LocaleDecimalSeparator();
    composeFrom(data, picture, separator, programFolder);
}

void ComposeSheetWithSeparator(ProjectData& data, SheetPicture& picture, char separator, const QString& programFolder)
{
    composeFrom(data, picture, separator, programFolder);
}

std::vector<SheetText> SheetTexts(const SheetTemplate& sheet, const ProjectData& data, char separator)
{
    std::vector<SheetText> texts;
    texts.reserve(sheet.rows.size());
    for (const SheetRow& row : sheet.rows) {
        const std::string number = FormatNumber(SheetValueOf(data, row.value), separator);
        const std::string_view unit = SheetUnitText(row.unit);
        texts.push_back({row.x, row.y,
                         QString::fromUtf8(number.data(), qsizetype(number.size())) +
                             QString::fromUtf8(unit.data(), qsizetype(unit.size()))});
    }
    return texts;
}

} // namespace zorvik
