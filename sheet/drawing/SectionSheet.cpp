/*
 * Draws the sheet of a pipeline section with two ways of taking up its thermal growth, one above
 * the other: U-shaped loops in every span, and turns at the ends with loops between them.
 * sectionLayout picks fixed coordinates by the number of compensators, and the two variant
 * functions turn them into pipes, supports and dimensions on one Canvas. The values' own positions
 * come from the SheetTemplate; layout and template meet through the y of a text row, which must be
 * equal in both, or dimensions and symbols are silently left out.
 */
#include "Drawings.h"

#include "Canvas.h"
#include "SheetFurniture.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zorvik::drawing {

namespace {

constexpr Frame kSectionFrame{71, 18, 1042, 732};

// A U-shaped compensator standing up from the pipe: its two legs and the line
// of the dimension of its arm, to the right of the arm's value.
struct Loop {
    int leftLeg;
    int rightLeg;
    int armDimX;
};

// Variant 1: every compensator is a U in the middle of its span.
struct LoopVariant {
    // Ascending, and one more than there are loops: loop i stands between points i and i + 1.
    std::vector<int> fixedPoints;
    std::vector<Loop> loops;
    int widthTextY;
    int spanTextY;
    // Empty for a single compensator, where the one span is the whole section.
    std::optional<int> totalTextY;
    int halfSpanTextY;
    std::optional<int> breakX;
};

// Variant 2: the section turns at its ends, and each turn takes up the span next
// to it as an L; the compensators in between are U's.
struct TurnVariant {
    // Empty when the pipe begins at a fixed support at startX instead of a turn; startX is read
    // only in that case.
    std::optional<int> leftTurn;
    int startX;
    int rightTurn;
    std::vector<int> fixedPoints;
    std::vector<Loop> loops;
    int widthTextY;
    int spanTextY;
    std::optional<int> totalTextY;
    // Zero when there is no left turn; drawTurnVariant drops the zero from its obstacles.
    int leftArmDimX;
    int rightArmDimX;
    std::optional<int> breakX;
};

struct SectionLayout {
    LoopVariant loops;
    TurnVariant turns;
};

constexpr int kLoopPipeY = 320;
constexpr int kTurnPipeY = 490;
// The fixed support that ends each arm stands here, so an arm is drawn 550 - 490 = 60 pixels long.
constexpr int kArmEndY = 550;
// How far a turn is drawn pushed out, in pixels; it is the same whatever values the sheet carries.
constexpr int kDeflection = 12;

SectionLayout sectionLayout(int compensators)
{
    // The text rows given here have to match the template's rows for the same count. A width row
    // of 0 goes with an empty loop list, which never reads it.
    switch (compensators) {
    case 1:
        return {{{110, 318}, {{182, 244, 298}}, 226, 205, std::nullopt, 336, std::nullopt},
                {std::nullopt, 110, 286, {}, {}, 0, 411, std::nullopt, 0, 188, std::nullopt}};
    case 2:
        return {{{110, 318, 470}, {{182, 244, 298}, {336, 398, 452}}, 225, 209, 194, 336, std::nullopt},
                {160, 160, 437, {298}, {}, 0, 409, 386, 228, 346, std::nullopt}};
    case 3:
        return {{{110, 318, 472, 625},
                 {{184, 246, 300}, {336, 398, 452}, {488, 550, 604}},
                 224,
                 208,
                 188,
                 335,
                 std::nullopt},
                {160, 160, 590, {290, 470}, {{337, 399, 454}}, 419, 409, 386, 228, 499, std::nullopt}};
    // Every count other than 1 to 3 gets the four-compensator picture, the only one with breaks;
    // compensatorsText divides the counts in the same way.
    default:
        return {{{110, 318, 465, 623, 776},
                 {{184, 246, 300}, {340, 400, 454}, {490, 552, 606}, {640, 702, 756}},
                 224,
                 208,
                 188,
                 335,
                 482},
                {160, 160, 742, {290, 465, 628}, {{337, 399, 454}, {490, 552, 606}}, 419, 409, 386, 228, 652, 481}};
    }
}

// The x of every SpanLength value on the given row of text.
std::vector<int> spanValueXs(const SheetTemplate& sheet, int y)
{
    // The row keeps the variants apart: with one compensator, variant 1 looks for y = 205 and
    // variant 2 for y = 411.
    std::vector<int> xs;
    for (const SheetRow& row : sheet.rows)
        if (row.value == SheetValue::SpanLength && row.y == y)
            xs.push_back(row.x);
    return xs;
}

// Dimensions of the spans that carry a value; a span without one is left to the
// overall dimension, all spans being equal.
void spanDimensions(Canvas& canvas, const std::vector<int>& ends, int pipeY, int lineY, const std::vector<int>& valueXs)
{
    // `ends` must be ascending. A value belongs to the span that its x falls strictly inside.
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const bool labelled =
            std::any_of(valueXs.begin(), valueXs.end(), [&](int x) { return x > ends[i] && x < ends[i + 1]; });
        if (labelled)
            canvas.dimH(ends[i], ends[i + 1], lineY, pipeY, pipeY);
    }
}

// The pipe along y from x1 to x2, broken where the loops stand up from it, with
// a sliding support in the middle of every stretch long enough between the
// given obstacles.
void pipeWithLoops(Canvas& canvas, int x1, int x2, int y, const std::vector<Loop>& loops, int loopTop,
                   std::vector<int> obstacles)
{
    // `from` is where the last drawn piece of pipe ended, so the loops must come left to right
    // without overlapping.
    int from = x1;
    for (const Loop& loop : loops) {
        canvas.pipeH(from, loop.leftLeg, y);
        canvas.pipeV(loop.leftLeg, loopTop, y);
        canvas.pipeH(loop.leftLeg, loop.rightLeg, loopTop);
        canvas.pipeV(loop.rightLeg, loopTop, y);
        from = loop.rightLeg;
        // `obstacles` is a copy, so these additions do not reach the caller's list.
        obstacles.push_back(loop.leftLeg);
        obstacles.push_back(loop.rightLeg);
    }
    canvas.pipeH(from, x2, y);
    obstacles.push_back(x1);
    obstacles.push_back(x2);
    // Sorted neighbours bound the free stretches. For one compensator in variant 1 they are 82,
    // 110, 182, 244, 298, 318 and 346: supports go to 146 and 271, while 182 to 244 lies under the
    // loop and the other stretches are too short.
    std::sort(obstacles.begin(), obstacles.end());
    for (std::size_t i = 0; i + 1 < obstacles.size(); ++i) {
        const int a = obstacles[i], b = obstacles[i + 1];
        const bool underLoop =
            std::any_of(loops.begin(), loops.end(), [&](const Loop& l) { return a >= l.leftLeg && b <= l.rightLeg; });
        // The minimum of 44 leaves at least 22 pixels between a support's centre and the nearest
        // obstacle; the symbol itself reaches 7 to each side.
        if (b - a >= 44 && !underLoop)
            canvas.slidingSupportH((a + b) / 2, y);
    }
}

void loopDimensions(Canvas& canvas, const std::vector<Loop>& loops, int widthLineY, int loopTop, int pipeY)
{
    const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
    for (const Loop& loop : loops) {
        canvas.dimH(loop.leftLeg, loop.rightLeg, widthLineY, loopTop, loopTop);
        // Both extension lines start at the right leg, so the arm's dimension stands beside the
        // loop, from its top down to the pipe.
        canvas.dimV(loopTop, pipeY, loop.armDimX, loop.rightLeg, loop.rightLeg);
        canvas.text(loop.leftLeg + 6, loopTop + 5, QStringLiteral("B"), smallFont());
        canvas.text(loop.rightLeg - 5, pipeY - 15, QStringLiteral("Lк"), smallFont(), Align::Right);
    }
}

// A symbol written just before a value: "l =" before a span.
void symbolBefore(Canvas& canvas, const SheetTemplate& sheet, SheetValue value, int y, const QString& symbol)
{
    const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
    // The symbol ends 4 pixels before the value. Every matching row gets one; without a match
    // nothing is drawn.
    for (const SheetRow& row : sheet.rows)
        if (row.value == value && row.y == y)
            canvas.text(row.x - 4, row.y, symbol, smallFont(), Align::Right);
}

void drawLoopVariant(Canvas& canvas, const SheetTemplate& sheet, const LoopVariant& v)
{
    const int pipeY = kLoopPipeY;
    const int loopTop = v.widthTextY + 21;
    // Needs at least two fixed points and one loop, as do `loops.front()` and `fixedPoints[1]`
    // further down; each layout above has them.
    const int first = v.fixedPoints.front();
    const int last = v.fixedPoints.back();

    std::vector<int> obstacles = v.fixedPoints;
    for (const Loop& loop : v.loops)
        obstacles.push_back(loop.armDimX);
    // The pipe runs 28 pixels past the outer fixed supports, too short a stretch for a sliding
    // support.
    pipeWithLoops(canvas, first - 28, last + 28, pipeY, v.loops, loopTop, obstacles);
    canvas.pipeEndH(first - 28, pipeY);
    canvas.pipeEndH(last + 28, pipeY);
    for (int x : v.fixedPoints)
        canvas.fixedSupportH(x, pipeY);
    // Comes after the pipe, because the break whites out a gap in it.
    if (v.breakX)
        canvas.breakAcrossH(*v.breakX, pipeY, 12);

    loopDimensions(canvas, v.loops, v.widthTextY + 15, loopTop, pipeY);
    // The span line sits in the gap between the span values and the loop widths.
    const int spanLineY = (v.spanTextY + 12 + v.widthTextY) / 2;
    spanDimensions(canvas, v.fixedPoints, pipeY, spanLineY, spanValueXs(sheet, v.spanTextY));
    if (v.totalTextY) {
        // Halfway between the bottom of the total's text, taken as 12 pixels high, and the span
        // values: (194 + 12 + 209) / 2 = 207 for two compensators.
        const int totalLineY = (*v.totalTextY + 12 + v.spanTextY) / 2;
        // The extension lines start 3 pixels above the span line, just where those of the labelled
        // spans stop, and carry them on upwards.
        canvas.dimH(first, last, totalLineY, spanLineY - 3, spanLineY - 3);
    }

    symbolBefore(canvas, sheet, SheetValue::SpanLength, v.spanTextY, QStringLiteral("l ="));
    if (v.totalTextY)
        symbolBefore(canvas, sheet, SheetValue::SectionLength, *v.totalTextY, QStringLiteral("L ="));

    // The first loop stands in the middle of its span: both halves are dimensioned
    // from its axis.
    const Loop& loop = v.loops.front();
    const int axis = (loop.leftLeg + loop.rightLeg) / 2;
    const int halfLineY = v.halfSpanTextY + 14;
    // For the loop from 182 to 244 the axis is at 213; it runs from 8 pixels above the loop to 3
    // below the dimension line at 350.
    canvas.dashDotV(axis, loopTop - 8, halfLineY + 3);
    // The axis end starts on the dimension line itself, so it adds only a tick to the dash-dotted
    // axis. The other end starts 14 pixels below the pipe, clear of the fixed support's hatching.
    canvas.dimH(first, axis, halfLineY, pipeY + 14, halfLineY);
    canvas.dimH(axis, v.fixedPoints[1], halfLineY, halfLineY, pipeY + 14);
    const SheetRow* firstHalf = nullptr;
    // Only the leftmost half gets the symbol; if the sheet has no such value, the pointer stays
    // null and the symbol is skipped.
    for (const SheetRow& row : sheet.rows)
        if (row.value == SheetValue::HalfSpanLengthOfSection && (firstHalf == nullptr || row.x < firstHalf->x))
            firstHalf = &row;
    if (firstHalf != nullptr) {
        const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
        canvas.text(firstHalf->x - 4, firstHalf->y, QStringLiteral("l/2 ="), smallFont(), Align::Right);
    }
}

void drawTurn(Canvas& canvas, int turnX, bool left, int armDimX)
{
    // The arm goes on 12 pixels past its fixed support before it is cut off.
    canvas.pipeV(turnX, kTurnPipeY, kArmEndY + 12);
    canvas.pipeEndV(turnX, kArmEndY + 12);
    canvas.fixedSupportV(turnX, kArmEndY);
    // Where the turn goes when the span grows: the span pushes it outwards and the
    // arm bends.
    const int moved = left ? turnX - kDeflection : turnX + kDeflection;
    // The curve leaves the displaced corner straight down and comes back to the arm just above the
    // fixed support. For the right turn at 286 it starts at 298.5 and ends at 286.5.
    canvas.dashedCurve(QPointF(moved + 0.5, kTurnPipeY + 0.5), QPointF(moved + 0.5, kTurnPipeY + 30.5),
                       QPointF(turnX + 0.5, kArmEndY - 6.5));
    const SheetLayerScope dimensions = canvas.layer(SheetLayer::Dimensions);
    // dimHOutside needs the smaller x first, and a left turn moves to a smaller x.
    canvas.dimHOutside(std::min(turnX, moved), std::max(turnX, moved), kTurnPipeY + 8);
    canvas.text(left ? moved - 4 : moved + 4, kTurnPipeY + 11, QStringLiteral("Δl"), smallFont(),
                left ? Align::Right : Align::Left);
    canvas.dimV(kTurnPipeY, kArmEndY, armDimX, turnX, turnX);
    // Under the arm's value, which stands between the arm and its dimension line.
    const int valueX = left ? turnX + 13 : armDimX + 6;
    canvas.text(valueX, kArmEndY - 16, QStringLiteral("Lк"), smallFont());
}

void drawTurnVariant(Canvas& canvas, const SheetTemplate& sheet, const TurnVariant& v)
{
    const int pipeY = kTurnPipeY;
    const int loopTop = v.widthTextY + 21;
    std::vector<int> obstacles = v.fixedPoints;
    for (const Loop& loop : v.loops)
        obstacles.push_back(loop.armDimX);
    obstacles.push_back(v.leftArmDimX);
    obstacles.push_back(v.rightArmDimX);
    // This mark, 34 pixels inside the corner, leaves a stretch below the minimum of 44, so no
    // sliding support lands beside the turn: with the turn at 286 it is 252 to 286.
    obstacles.push_back(v.rightTurn - 2 * kDeflection - 10);
    if (v.leftTurn)
        obstacles.push_back(*v.leftTurn + 2 * kDeflection + 10);
    // Without this, a missing left arm would put an obstacle at 0, and the stretch from there to
    // the pipe's start at 82 would get a sliding support at 41, off the pipe.
    obstacles.erase(std::remove(obstacles.begin(), obstacles.end(), 0), obstacles.end());

    // With a turn the pipe starts at the corner; without one it starts 28 pixels before the fixed
    // support at startX.
    const int start = v.leftTurn ? *v.leftTurn : v.startX - 28;
    pipeWithLoops(canvas, start, v.rightTurn, pipeY, v.loops, loopTop, obstacles);
    if (v.leftTurn) {
        drawTurn(canvas, *v.leftTurn, true, v.leftArmDimX);
    } else {
        canvas.pipeEndH(start, pipeY);
        canvas.fixedSupportH(v.startX, pipeY);
    }
    drawTurn(canvas, v.rightTurn, false, v.rightArmDimX);
    for (int x : v.fixedPoints)
        canvas.fixedSupportH(x, pipeY);
    if (v.breakX)
        canvas.breakAcrossH(*v.breakX, pipeY, 12);
    loopDimensions(canvas, v.loops, v.widthTextY + 15, loopTop, pipeY);

    // The turns count as span ends here, since the outer spans reach from a turn to the nearest
    // fixed point: 160, 298 and 437 for two compensators.
    std::vector<int> ends;
    ends.push_back(v.leftTurn ? *v.leftTurn : v.startX);
    ends.insert(ends.end(), v.fixedPoints.begin(), v.fixedPoints.end());
    ends.push_back(v.rightTurn);
    const int spanLineY = v.spanTextY + 14;
    spanDimensions(canvas, ends, pipeY, spanLineY, spanValueXs(sheet, v.spanTextY));
    symbolBefore(canvas, sheet, SheetValue::SpanLength, v.spanTextY, QStringLiteral("l ="));
    if (v.totalTextY) {
        const int totalLineY = (*v.totalTextY + 12 + v.spanTextY) / 2;
        canvas.dimH(ends.front(), ends.back(), totalLineY, pipeY, pipeY);
        symbolBefore(canvas, sheet, SheetValue::SectionLength, *v.totalTextY, QStringLiteral("L ="));
    }
}

QString compensatorsText(int compensators)
{
    switch (compensators) {
    case 1: return QStringLiteral("один компенсатор");
    case 2: return QStringLiteral("два компенсатора");
    case 3: return QStringLiteral("три компенсатора");
    default: return QStringLiteral("четыре компенсатора и более");
    }
}

} // namespace

void drawSectionSheet(QPainter& painter, const SheetTemplate& sheet, int compensators, SheetFaces faces,
                      const AlbumTitleBlock* album)
{
    const SectionLayout layout = sectionLayout(compensators);
    // Created before anything is drawn, as its constructor paints the whole sheet white.
    Canvas canvas(painter, kSectionSheetSize, faces);
    const Frame& frame = kSectionFrame;
    drawFrame(canvas, frame);
    drawTitle(canvas, frame, QStringLiteral("РАСЧЁТ КОМПЕНСАЦИИ ТЕМПЕРАТУРНЫХ УДЛИНЕНИЙ ТРУБОПРОВОДА"),
              QStringLiteral("Участок трубопровода: ") + compensatorsText(compensators));

    canvas.text(frame.left + 14, 150, QStringLiteral("Вариант 1. П-образные компенсаторы посередине пролётов"),
                subtitleFont());
    drawLoopVariant(canvas, sheet, layout.loops);

    // Has to agree with sectionLayout, where variant 2 has loops between the turns only from three
    // compensators on.
    const QString turnsCaption =
        compensators <= 2 ? QStringLiteral("Вариант 2. Компенсация Г-образными участками на поворотах")
                          : QStringLiteral("Вариант 2. Г-образные участки на поворотах, П-образные между ними");
    canvas.text(frame.left + 14, 364, turnsCaption, subtitleFont());
    drawTurnVariant(canvas, sheet, layout.turns);

    const std::size_t inputRows = 6;
    // The block gets the index of the sixth row from the end. The sheet must have at least six
    // rows, or the unsigned difference wraps round.
    drawInputBlock(canvas, sheet, sheet.rows.size() - inputRows, 610);

    // The 60 pixels past the right turn leave room for its displaced position and the label beside
    // it.
    const int drawingRight = std::max(layout.loops.fixedPoints.back() + 28, layout.turns.rightTurn + 60);
    // The text column starts at 640 or 40 pixels right of the drawing, whichever is further: 346 +
    // 40 gives 640 for one compensator, 804 + 40 gives 844 for four.
    const int column = std::max(640, drawingRight + 40);
    const int columnWidth = frame.right - 12 - column;
    const int keyBottom = drawSymbolKey(
        canvas, column, 84, columnWidth,
        {QStringLiteral("l — пролёт между неподвижными опорами"), QStringLiteral("B — ширина П-образного компенсатора"),
         QStringLiteral("Lк — компенсирующее плечо"), QStringLiteral("Δl — удлинение пролёта")});
    QStringList notes = {
        QStringLiteral("Неподвижные опоры делят участок длиной L на n равных пролётов l = L / n."),
        QStringLiteral("Удлинение пролёта Δl = α · l · (tт − tм), мм."),
        QStringLiteral("П-образный компенсатор: ширина B = Δl + 150 мм, вылет Lк = 15 · √(D · Δl / 2), мм."),
        QStringLiteral("Г-образный участок: плечо Lк = 15 · √(D · Δl), мм."),
    };
    if (compensators >= 4)
        notes << QStringLiteral("Показаны крайние пролёты; промежуточные выполняются так же.");
    // The notes start 16 pixels below the symbol key but never above y = 250.
    drawNotes(canvas, column, std::max(keyBottom + 16, 250), columnWidth, notes);

    drawTitleBlock(canvas, frame, QStringLiteral("Участок: ") + compensatorsText(compensators), album);
}

} // namespace zorvik::drawing
