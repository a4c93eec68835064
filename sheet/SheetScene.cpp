#include "SheetScene.h"

#include "NumberText.h"
#include "SheetDrawing.h"
#include "SheetLayer.h"
#include "SheetTextStyle.h"

#include <QPainter>

#include <array>
#include <cstring>
#include <mutex>

namespace zorvik {

namespace {

// The drawings of the templates as the build writes them, each made at its
// first use, and one bitmap to paint a scene on for a comparison: kept, so that
// a comparison copies into memory already in use rather than taking 3 MB of
// fresh pages for every print.
class KeptDrawings {
public:
    bool drawsPicture(const SheetScene& scene, const QImage& picture)
    {
        const std::lock_guard lock(m_mutex);
        QImage& drawing = m_drawings.at(std::size_t(scene.sheet - SheetTemplates().data()));
        if (drawing.isNull())
            drawing = DrawSheetTemplate(*scene.sheet);
        if (m_canvas.size() != drawing.size())
            m_canvas = QImage(drawing.size(), drawing.format());
        std::memcpy(m_canvas.bits(), drawing.constBits(), std::size_t(drawing.sizeInBytes()));
        {
            QPainter painter(&m_canvas);
            PaintSheetTexts(painter, scene);
        }
        return m_canvas == picture.convertToFormat(m_canvas.format());
    }

private:
    std::mutex m_mutex;
    std::array<QImage, 8> m_drawings;
    QImage m_canvas;
};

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
    const SheetLayerScope values(painter, SheetLayer::Values);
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
    static KeptDrawings kept;
    return kept.drawsPicture(scene, picture);
}

} // namespace zorvik
