#pragma once

#include "ExtendedMath.h"
#include "ProjectData.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// What a text row of a sheet shows: a field of ProjectData, or HalfSpanLengthOfSection,
// the exact half of SpanLength, which exists only on the section sheets.
enum class SheetValue {
    SectionLength,
    ExpansionCoef,
    OuterDiameter,
    MountTemp,
    FluidTemp,
    CompensatorCount,
    FloorHeight,
    FloorCount,
    HeaterHeight,
    HalfSpanArm,
    FullSpanArm,
    HalfSpanLength,
    SpanLength,
    SpanElongation,
    SpanHalfArm,
    ElongationWithMargin,
    SpanArm,
    PieceCount,
    HalfSpanLengthOfSection,
};

enum class SheetUnit {
    None,
    Millimetres,
    Metres,
    MillimetresPerMetreDegree,
    Pieces,
    DegreesCelsius,
};

// One text of a template: the top-left corner of the text in template pixels,
// the value and the unit written after it.
struct SheetRow {
    int x;
    int y;
    SheetValue value;
    SheetUnit unit;
};

enum class SheetKind { Riser, Section };

// One template picture and the texts written onto it, in drawing order.
struct SheetTemplate {
    std::string_view fileName;
    SheetKind kind;
    std::span<const SheetRow> rows;
};

// pic1.bmp to pic4.bmp (riser, 1, 2, 3 and 4 or more floors), then pic5.bmp to
// pic8.bmp (section, 1, 2, 3 and 4 or more compensators).
std::span<const SheetTemplate> SheetTemplates();

// The template for the project's kind of object and count (FloorCount for a
// riser, CompensatorCount for a section), or nullptr when the count is below 4
// and not exactly 1, 2 or 3.
const SheetTemplate* ChooseSheetTemplate(const ProjectData& data);

// The value of a row, widened to extended; the half span is halved there, so it
// keeps every digit of SpanLength.
Extended SheetValueOf(const ProjectData& data, SheetValue value);

// The text written after the number, UTF-8: " мм", " м", " мм/м°С", " шт", " °С"
// (the С of the last two is the Cyrillic letter), or nothing.
std::string_view SheetUnitText(SheetUnit unit);

// The text a row writes on the sheet for the project's values: the number in
// the general form with `separator`, then its unit ("6.67 м"). UTF-8.
std::string SheetRowText(const SheetRow& row, const ProjectData& data, char separator);

// The texts of every row of `sheet` for a computed project, in the template's
// order: what the window's sheet and the web page's sheet both letter.
std::vector<std::string> SheetRowTexts(const SheetTemplate& sheet, const ProjectData& data, char separator);

// The name of a value as it is known in the code ("FullSpanArm", "SpanLength / 2").
std::string_view SheetValueName(SheetValue value);

} // namespace zorvik
