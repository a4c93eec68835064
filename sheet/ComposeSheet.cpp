#include "ComposeSheet.h"

#include "BitmapFile.h"
#include "Calculation.h"
#include "NumberText.h"
#include "SheetPicture.h"
#include "SheetScene.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include <memory>

namespace zorvik {

namespace {

QString withTrailingSeparator(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void composeFrom(ProjectData& data, SheetPicture& picture, char separator, const QString& programFolder)
{
    picture.clearPicture();
    picture.setScene(nullptr);
    ComputeResults(data);

    auto scene = std::make_shared<SheetScene>(SheetSceneOf(data, separator));
    if (scene->sheet == nullptr)
        return;

    const QString path =
        withTrailingSeparator(QDir::fromNativeSeparators(programFolder)) + QString::fromUtf8(scene->sheet->fileName);
    // Drawn on a bitmap of our own and handed over finished, so that a failed
    // read leaves the picture empty and nobody sees a half-written sheet.
    QImage image = LoadBitmapFile(path);
    {
        QPainter painter(&image);
        PaintSheetTexts(painter, *scene);
    }
    picture.setScene(std::move(scene));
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

} // namespace zorvik
