#include "Drawings.h"

#include "Canvas.h"
#include "SheetFurniture.h"

#include <algorithm>
#include <vector>

namespace zorvik::drawing {

namespace {

constexpr Frame kRiserFrame{72, 18, 742, 1057};

// Where the parts of a riser drawing stand. The arm values are written just
// above each upper connection, so each floor is laid out from its arm row.
struct RiserLayout {
    int riserX;
    int heaterLeft;
    int heaterRight;
    int floorDimX;
    int halfSpanDimX;
    std::vector<int> levels;
    std::vector<int> armTextY;
};

RiserLayout riserLayout(const SheetTemplate& sheet, int floors)
{
    RiserLayout layout;
    const bool single = floors == 1;
    layout.riserX = single ? 223 : 212;
    layout.heaterLeft = single ? 300 : 290;
    layout.heaterRight = layout.heaterLeft + 100;
    layout.halfSpanDimX = 155;
    for (const SheetRow& row : sheet.rows) {
        if (row.value == SheetValue::FullSpanArm || row.value == SheetValue::HalfSpanArm)
            layout.armTextY.push_back(row.y);
        if (row.value == SheetValue::FloorHeight && row.x > 400)
            layout.floorDimX = row.x - 6;
    }
    const int levels[] = {225, 360, 500, 640, 780};
    layout.levels.assign(levels, levels + floors + 1);
    return layout;
}

QString floorsText(int floors)
{
    switch (floors) {
    case 1: return QStringLiteral("один этаж");
    case 2: return QStringLiteral("два этажа");
    case 3: return QStringLiteral("три этажа");
    default: return QStringLiteral("четыре этажа и более");
    }
}

// A thin break line across the building with its zigzag at zigzagX: the floors
// between the two halves of the drawing are left out.
void breakLine(Canvas& canvas, int x1, int x2, int y, int zigzagX)
{
    canvas.hline(x1, zigzagX - 12, y);
    canvas.hline(zigzagX + 12, x2, y);
    canvas.line(QPointF(zigzagX - 12, y + 0.5), QPointF(zigzagX - 5, y - 5.5), 1.2);
    canvas.line(QPointF(zigzagX - 5, y - 5.5), QPointF(zigzagX + 5, y + 6.5), 1.2);
    canvas.line(QPointF(zigzagX + 5, y + 6.5), QPointF(zigzagX + 12, y + 0.5), 1.2);
}

} // namespace

void drawRiserSheet(QPainter& painter, const SheetTemplate& sheet, int floors, SheetFaces faces,
                    const AlbumTitleBlock* album)
{
    const RiserLayout l = riserLayout(sheet, floors);
    Canvas canvas(painter, kRiserSheetSize, faces);
    const Frame& frame = kRiserFrame;
    drawFrame(canvas, frame);
    drawTitle(canvas, frame, QStringLiteral("РАСЧЁТ КОМПЕНСАЦИИ ТЕМПЕРАТУРНЫХ УДЛИНЕНИЙ СТОЯКА"),
              QStringLiteral("Стояк однотрубной системы отопления с отопительными приборами: ") + floorsText(floors));

    const int slabLeft = 110;
    const int slabRight = l.floorDimX - 8;
    const int rx = l.riserX;
    const int bottomLevel = l.levels.back();

    // The supply main in the attic and the riser down to below the lowest slab.
    canvas.pipeH(slabLeft - 10, rx, 180);
    canvas.pipeEndH(slabLeft - 10, 180);
    canvas.pipeV(rx, 180, bottomLevel + 26);
    canvas.pipeEndV(rx, bottomLevel + 26);
    canvas.text(slabLeft - 8, 164, QStringLiteral("Магистраль"), smallFont());

    for (std::size_t k = 0; k < l.levels.size(); ++k) {
        canvas.slab(slabLeft, slabRight, l.levels[k], 10);
        // The sleeve the riser passes through.
        canvas.vline(rx - 5, l.levels[k] - 2, l.levels[k] + 12);
        canvas.vline(rx + 5, l.levels[k] - 2, l.levels[k] + 12);
    }

    canvas.fixedSupportV(rx, 200);
    canvas.slidingSupportV(rx, 255);

    for (int k = 0; k < floors; ++k) {
        const int top = l.levels[k];
        const int bottom = l.levels[k + 1];
        const int upper = l.armTextY[k] + 24;
        const int lower = upper + 34;

        canvas.heater(l.heaterLeft, upper - 4, l.heaterRight, lower + 4);
        canvas.pipeH(rx, l.heaterLeft, upper);
        canvas.pipeH(rx, l.heaterLeft, lower);
        {
            const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
            canvas.dimH(rx, l.heaterLeft, upper - 7, upper, upper - 4);
            canvas.text(rx + 14, upper + 8, QStringLiteral("Lк"), smallFont());
            canvas.dimV(top, bottom, l.floorDimX, slabRight + 1, slabRight + 1);
            canvas.text(l.floorDimX - 12, (top + bottom) / 2 + 14, QStringLiteral("H"), smallFont());
        }

        if (k > 0) {
            // Below the top floor the riser is held in the middle of its free
            // length, so each half moves towards its own connection.
            const int previousLower = l.armTextY[k - 1] + 24 + 34;
            const int middle = (previousLower + upper) / 2;
            canvas.fixedSupportV(rx, middle);
            canvas.slidingSupportV(rx, (middle + upper) / 2 - 4);
            const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
            canvas.dimV(middle, upper, l.halfSpanDimX, rx, rx);
            canvas.text(l.halfSpanDimX - 6, middle + 4, QStringLiteral("l/2"), smallFont(), Align::Right);
        }
    }

    if (floors >= 4)
        breakLine(canvas, slabLeft - 6, slabRight, 657, (l.heaterLeft + l.heaterRight) / 2);

    const std::size_t inputRows = 8;
    drawInputBlock(canvas, sheet, sheet.rows.size() - inputRows, 600);

    QStringList notes = {
        QStringLiteral("Свободная длина стояка на этаже равна H − h."),
        QStringLiteral("Температурное удлинение Δl = α · l · (tт − tм), мм, где l — длина участка, м."),
        QStringLiteral("Компенсирующее плечо Lк = 15 · √(D · Δl), мм: длина подводки от оси стояка до прибора."),
        QStringLiteral("На этажах ниже верхнего неподвижная опора ставится посередине свободной длины (l/2)."),
    };
    if (floors >= 4)
        notes << QStringLiteral("Промежуточные этажи выполняются так же, как второй и третий сверху.");
    const int keyBottom =
        drawSymbolKey(canvas, 480, 88, frame.right - 12 - 480,
                      {QStringLiteral("Lк — компенсирующее плечо"),
                       QStringLiteral("l/2 — половина свободной длины стояка"), QStringLiteral("H — высота этажа")});
    // Below the input block while there is room above the title block, else in
    // the column right of the floor heights.
    const int notesTop = sheet.rows.back().y + 40;
    if (notesTop + 20 + 16 * notes.size() < frame.bottom - 70)
        drawNotes(canvas, frame.left + 14, notesTop, frame.right - frame.left - 28, notes);
    else
        drawNotes(canvas, 600, keyBottom + 60, frame.right - 10 - 600, notes);
    drawTitleBlock(canvas, frame, QStringLiteral("Стояк: ") + floorsText(floors), album);
}

} // namespace zorvik::drawing
