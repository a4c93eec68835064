#include "SheetScene.h"

#include "NumberText.h"
#include "SheetDrawing.h"
#include "SheetTextStyle.h"

#include <QPainter>

#include <array>
#include <mutex>

namespace zorvik {

namespace {

// The drawing of a template as the build writes it, made at the first request.
QImage keptDrawing(const SheetTemplate& sheet)
{
    static std::mutex mutex;
    static std::array<QImage, 8> drawings;
    const std::size_t index = std::size_t(&sheet - SheetTemplates().data());
    const std::lock_guard lock(mutex);
    QImage& kept = drawings.at(index);
    if (kept.isNull())
        kept = DrawSheetTemplate(sheet);
    return kept;
}

} // namespace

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

SheetScene SheetSceneOf(const ProjectData& data, char separator)
{
    SheetScene scene;
    scene.sheet = ChooseSheetTemplate(data);
    if (scene.sheet == nullptr)
        return scene;
    scene.font = SheetFont();
    scene.texts = SheetTexts(*scene.sheet, data, separator);
    return scene;
}

QSize SheetSceneSize(const SheetScene& scene)
{
    return scene.sheet ? SheetDrawingSize(*scene.sheet) : QSize();
}

void PaintSheetTexts(QPainter& painter, const SheetScene& scene)
{
    for (const SheetText& text : scene.texts)
        DrawSheetText(painter, scene.font, text.x, text.y, text.text);
}

void PaintSheetScene(QPainter& painter, const SheetScene& scene)
{
    PaintSheetDrawing(painter, *scene.sheet);
    PaintSheetTexts(painter, scene);
}

bool IsPictureOfScene(const QImage& picture, const SheetScene& scene)
{
    if (scene.sheet == nullptr || picture.size() != SheetSceneSize(scene))
        return false;
    QImage drawn = keptDrawing(*scene.sheet);
    {
        QPainter painter(&drawn);
        PaintSheetTexts(painter, scene);
    }
    return drawn == picture.convertToFormat(drawn.format());
}

} // namespace zorvik
