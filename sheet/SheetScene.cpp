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

// Whether two rows of 32-bit pixels show the same colours; the unused byte of
// an RGB32 pixel is not part of its colour.
bool sameColours(const QRgb* a, const QRgb* b, int width)
{
    if (std::memcmp(a, b, std::size_t(width) * sizeof(QRgb)) == 0)
        return true;
    for (int x = 0; x < width; ++x)
        if (((a[x] ^ b[x]) & 0x00ffffffu) != 0)
            return false;
    return true;
}

// The drawings of the templates as the build writes them, each made at its
// first use, and one bitmap of the last drawing compared: a comparison writes
// the texts onto that bitmap, compares, and puts the drawing back under the
// texts' boxes, so that a print neither copies nor allocates a whole sheet.
class KeptDrawings {
public:
    bool drawsPicture(const SheetScene& scene, const QImage& picture)
    {
        const std::lock_guard lock(m_mutex);
        const std::size_t index = std::size_t(scene.sheet - SheetTemplates().data());
        QImage& drawing = m_drawings.at(index);
        if (drawing.isNull())
            drawing = DrawSheetTemplate(*scene.sheet);
        if (m_canvasIndex != index) {
            m_canvas = drawing.copy();
            m_canvasIndex = index;
        }
        std::vector<QRect> boxes;
        boxes.reserve(scene.texts.size());
        {
            QPainter painter(&m_canvas);
            for (const SheetText& text : scene.texts) {
                boxes.push_back(SheetTextRect(scene.font, text.x, text.y, text.text) & m_canvas.rect());
                DrawSheetText(painter, scene.font, text.x, text.y, text.text);
            }
        }
        const bool same = sameImage(m_canvas, picture.convertToFormat(m_canvas.format()));
        // Text is painted clipped to its box: the rest of the bitmap is still the drawing.
        for (const QRect& box : boxes)
            for (int y = box.top(); y <= box.bottom(); ++y)
                std::memcpy(m_canvas.scanLine(y) + box.left() * 4, drawing.constScanLine(y) + box.left() * 4,
                            std::size_t(box.width()) * 4);
        return same;
    }

private:
    static bool sameImage(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size() || a.format() != b.format())
            return false;
        for (int y = 0; y < a.height(); ++y)
            if (!sameColours(reinterpret_cast<const QRgb*>(a.constScanLine(y)),
                             reinterpret_cast<const QRgb*>(b.constScanLine(y)), a.width()))
                return false;
        return true;
    }

    std::mutex m_mutex;
    std::array<QImage, 8> m_drawings;
    QImage m_canvas;
    std::size_t m_canvasIndex = std::size_t(-1);
};

} // namespace

std::vector<SheetText> SheetTexts(const SheetTemplate& sheet, const ProjectData& data, char separator)
{
    const std::vector<std::string> rowTexts = SheetRowTexts(sheet, data, separator);
    std::vector<SheetText> texts;
    texts.reserve(rowTexts.size());
    for (std::size_t i = 0; i < rowTexts.size(); ++i)
        texts.push_back({sheet.rows[i].x, sheet.rows[i].y, QString::fromStdString(rowTexts[i])});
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

void PaintSheetTexts(QPainter& painter, const SheetScene& scene, SheetFaces faces)
{
    const SheetLayerScope values(painter, SheetLayer::Values);
    for (const SheetText& text : scene.texts)
        DrawSheetText(painter, scene.font, text.x, text.y, text.text, faces);
}

void PaintSheetScene(QPainter& painter, const SheetScene& scene, SheetFaces faces, const AlbumTitleBlock* album)
{
    PaintSheetDrawing(painter, *scene.sheet, faces, album);
    PaintSheetTexts(painter, scene, faces);
}

bool IsPictureOfScene(const QImage& picture, const SheetScene& scene)
{
    if (scene.sheet == nullptr || picture.size() != SheetSceneSize(scene))
        return false;
    static KeptDrawings kept;
    return kept.drawsPicture(scene, picture);
}

} // namespace zorvik
