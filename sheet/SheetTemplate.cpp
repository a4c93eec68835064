/*
 * Keeps, as compile-time tables, the place, value and unit of each text on eight sheet templates,
 * and turns such a row into the string to letter. A caller picks a template with
 * ChooseSheetTemplate; SheetRowTexts then walks its rows, and for each one SheetValueOf reads the
 * project's value, FormatNumber writes it and SheetUnitText supplies the ending. Nothing here
 * changes at run time, so the functions need no set order of calls, and pointers or spans into the
 * tables stay valid for the whole run.
 */
#include "SheetTemplate.h"

#include "NumberText.h"

#include <array>
#include <cstddef>

namespace zorvik {

namespace {

using V = SheetValue;
using U = SheetUnit;

constexpr U kMm = U::Millimetres;
constexpr U kM = U::Metres;

// The block of inputs that closes every section sheet, placed from its base point.
constexpr std::size_t kInputBlockRows = 6;

// Joins a sheet's own rows and the shared input rows at compile time, own rows first, so the
// drawing order is kept. The length is part of the result's type: 8 own rows give an array of 14.
// With the base point 361, 577 the section length lands at 361, 606 and the fluid temperature at
// 361, 693.
template <std::size_t N>
constexpr std::array<SheetRow, N + kInputBlockRows> withInputBlock(const std::array<SheetRow, N>& own, int x0, int y0)
{
    std::array<SheetRow, N + kInputBlockRows> rows{};
    for (std::size_t i = 0; i < N; ++i)
        rows[i] = own[i];
    // The coefficient stands 66 pixels right of the column that the other five rows share. These
    // rows must fill exactly kInputBlockRows slots: one too many fails to compile, since a
    // constant expression may not write past the array, and a slot left unset would letter
    // SectionLength without a unit at 0, 0.
    rows[N + 0] = {x0 + 66, y0, V::ExpansionCoef, U::MillimetresPerMetreDegree};
    rows[N + 1] = {x0, y0 + 29, V::SectionLength, kM};
    rows[N + 2] = {x0, y0 + 58, V::CompensatorCount, U::Pieces};
    rows[N + 3] = {x0, y0 + 87, V::OuterDiameter, kMm};
    rows[N + 4] = {x0, y0 + 102, V::MountTemp, U::DegreesCelsius};
    rows[N + 5] = {x0, y0 + 116, V::FluidTemp, U::DegreesCelsius};
    return rows;
}

// One floor has no half spans, so HalfSpanArm and HalfSpanLength are absent. From ExpansionCoef
// on, the rows form the input list. HeaterHeight and FluidTemp lie 59 and 146 pixels below the
// list's first row here, but 58 and 145 in the other riser tables, so one shared block would shift
// texts by a pixel.
constexpr std::array<SheetRow, 10> kPic1 = {{
    {235, 275, V::FullSpanArm, kMm},
    {454, 294, V::FloorHeight, kM},
    {411, 397, V::ExpansionCoef, U::MillimetresPerMetreDegree},
    {320, 426, V::FloorHeight, kM},
    {320, 441, V::FloorCount, U::None},
    {320, 456, V::HeaterHeight, kM},
    {320, 484, V::PieceCount, U::Pieces},
    {320, 512, V::OuterDiameter, kMm},
    {320, 527, V::MountTemp, U::DegreesCelsius},
    {320, 543, V::FluidTemp, U::DegreesCelsius},
}};

// The second floor adds a HalfSpanArm, a HalfSpanLength and another FloorHeight beside the
// drawing, which makes 13 rows from 10. The input list keeps its columns from here on and only
// moves down as the drawing grows.
constexpr std::array<SheetRow, 13> kPic2 = {{
    {224, 274, V::FullSpanArm, kMm},
    {224, 416, V::HalfSpanArm, kMm},
    {162, 425, V::HalfSpanLength, kM},
    {444, 284, V::FloorHeight, kM},
    {444, 423, V::FloorHeight, kM},
    {393, 531, V::ExpansionCoef, U::MillimetresPerMetreDegree},
    {328, 560, V::FloorHeight, kM},
    {328, 575, V::FloorCount, U::None},
    {328, 589, V::HeaterHeight, kM},
    {328, 618, V::PieceCount, U::Pieces},
    {328, 646, V::OuterDiameter, kMm},
    {328, 661, V::MountTemp, U::DegreesCelsius},
    {328, 676, V::FluidTemp, U::DegreesCelsius},
}};

// Again three rows more than the table before. Repeated values are separate rows because each has
// its own place; all of them read the same field, so they cannot disagree on one sheet.
constexpr std::array<SheetRow, 16> kPic3 = {{
    {224, 274, V::FullSpanArm, kMm},
    {224, 416, V::HalfSpanArm, kMm},
    {224, 562, V::HalfSpanArm, kMm},
    {162, 425, V::HalfSpanLength, kM},
    {162, 567, V::HalfSpanLength, kM},
    {444, 284, V::FloorHeight, kM},
    {444, 423, V::FloorHeight, kM},
    {444, 551, V::FloorHeight, kM},
    {393, 682, V::ExpansionCoef, U::MillimetresPerMetreDegree},
    {328, 711, V::FloorHeight, kM},
    {328, 726, V::FloorCount, U::None},
    {328, 740, V::HeaterHeight, kM},
    {328, 769, V::PieceCount, U::Pieces},
    {328, 797, V::OuterDiameter, kMm},
    {328, 812, V::MountTemp, U::DegreesCelsius},
    {328, 827, V::FluidTemp, U::DegreesCelsius},
}};

// Serves four floors and any larger count. The drawing has room for four FloorHeight texts, while
// the FloorCount row letters the real number, so a riser of 9 floors shows four heights and the
// count 9.
constexpr std::array<SheetRow, 19> kPic4 = {{
    {224, 274, V::FullSpanArm, kMm},
    {224, 416, V::HalfSpanArm, kMm},
    {224, 562, V::HalfSpanArm, kMm},
    {224, 696, V::HalfSpanArm, kMm},
    {162, 425, V::HalfSpanLength, kM},
    {162, 567, V::HalfSpanLength, kM},
    {162, 705, V::HalfSpanLength, kM},
    {444, 284, V::FloorHeight, kM},
    {444, 423, V::FloorHeight, kM},
    {444, 551, V::FloorHeight, kM},
    {444, 692, V::FloorHeight, kM},
    {393, 813, V::ExpansionCoef, U::MillimetresPerMetreDegree},
    {328, 842, V::FloorHeight, kM},
    {328, 857, V::FloorCount, U::None},
    {328, 871, V::HeaterHeight, kM},
    {328, 900, V::PieceCount, U::Pieces},
    {328, 928, V::OuterDiameter, kMm},
    {328, 943, V::MountTemp, U::DegreesCelsius},
    {328, 958, V::FluidTemp, U::DegreesCelsius},
}};

// The two HalfSpanLengthOfSection rows stand side by side at y 336 and show the same half of
// SpanLength. The riser tables use the field HalfSpanLength instead; the two values are not
// interchangeable.
constexpr auto kPic5 = withInputBlock(std::array<SheetRow, 8>{{
                                          {198, 205, V::SpanLength, kM},
                                          {194, 226, V::ElongationWithMargin, kMm},
                                          {156, 336, V::HalfSpanLengthOfSection, kM},
                                          {226, 336, V::HalfSpanLengthOfSection, kM},
                                          {250, 269, V::SpanHalfArm, kMm},
                                          {193, 411, V::SpanLength, kM},
                                          {300, 476, V::SpanElongation, kMm},
                                          {194, 519, V::SpanArm, kMm},
                                      }},
                                      361, 577);

// SectionLength is lettered twice among the own rows and once more by the input block, so the 22
// rows of this sheet show it three times.
constexpr auto kPic6 = withInputBlock(std::array<SheetRow, 16>{{
                                          {272, 194, V::SectionLength, kM},
                                          {272, 386, V::SectionLength, kM},
                                          {199, 209, V::SpanLength, kM},
                                          {199, 409, V::SpanLength, kM},
                                          {349, 209, V::SpanLength, kM},
                                          {349, 409, V::SpanLength, kM},
                                          {192, 225, V::ElongationWithMargin, kMm},
                                          {342, 225, V::ElongationWithMargin, kMm},
                                          {250, 269, V::SpanHalfArm, kMm},
                                          {404, 269, V::SpanHalfArm, kMm},
                                          {156, 336, V::HalfSpanLengthOfSection, kM},
                                          {226, 336, V::HalfSpanLengthOfSection, kM},
                                          {106, 474, V::SpanElongation, kMm},
                                          {451, 475, V::SpanElongation, kMm},
                                          {173, 517, V::SpanArm, kMm},
                                          {352, 515, V::SpanArm, kMm},
                                      }},
                                      361, 577);

// The base point of the input block differs by a few pixels from that of the two smaller section
// sheets, so it must be given for each table and not folded into withInputBlock.
constexpr auto kPic7 = withInputBlock(std::array<SheetRow, 20>{{
                                          {426, 188, V::SectionLength, kM},
                                          {426, 386, V::SectionLength, kM},
                                          {200, 208, V::SpanLength, kM},
                                          {502, 208, V::SpanLength, kM},
                                          {200, 409, V::SpanLength, kM},
                                          {502, 409, V::SpanLength, kM},
                                          {195, 224, V::ElongationWithMargin, kMm},
                                          {345, 224, V::ElongationWithMargin, kMm},
                                          {500, 224, V::ElongationWithMargin, kMm},
                                          {347, 419, V::ElongationWithMargin, kMm},
                                          {252, 268, V::SpanHalfArm, kMm},
                                          {404, 268, V::SpanHalfArm, kMm},
                                          {556, 268, V::SpanHalfArm, kMm},
                                          {405, 465, V::SpanHalfArm, kMm},
                                          {158, 335, V::HalfSpanLengthOfSection, kM},
                                          {229, 335, V::HalfSpanLengthOfSection, kM},
                                          {107, 474, V::SpanElongation, kMm},
                                          {604, 474, V::SpanElongation, kMm},
                                          {173, 517, V::SpanArm, kMm},
                                          {505, 517, V::SpanArm, kMm},
                                      }},
                                      362, 574);

// Serves four compensators and any larger count; the input block letters the real number. Compared
// with the table for three, it has two more ElongationWithMargin rows and two more SpanHalfArm
// rows, 24 own rows in place of 20.
constexpr auto kPic8 = withInputBlock(std::array<SheetRow, 24>{{
                                          {426, 188, V::SectionLength, kM},
                                          {426, 386, V::SectionLength, kM},
                                          {200, 208, V::SpanLength, kM},
                                          {654, 208, V::SpanLength, kM},
                                          {200, 409, V::SpanLength, kM},
                                          {654, 409, V::SpanLength, kM},
                                          {195, 224, V::ElongationWithMargin, kMm},
                                          {345, 224, V::ElongationWithMargin, kMm},
                                          {500, 224, V::ElongationWithMargin, kMm},
                                          {347, 419, V::ElongationWithMargin, kMm},
                                          {650, 224, V::ElongationWithMargin, kMm},
                                          {500, 419, V::ElongationWithMargin, kMm},
                                          {252, 268, V::SpanHalfArm, kMm},
                                          {406, 268, V::SpanHalfArm, kMm},
                                          {558, 268, V::SpanHalfArm, kMm},
                                          {708, 268, V::SpanHalfArm, kMm},
                                          {405, 465, V::SpanHalfArm, kMm},
                                          {558, 465, V::SpanHalfArm, kMm},
                                          {158, 335, V::HalfSpanLengthOfSection, kM},
                                          {229, 335, V::HalfSpanLengthOfSection, kM},
                                          {107, 474, V::SpanElongation, kMm},
                                          {756, 474, V::SpanElongation, kMm},
                                          {173, 517, V::SpanArm, kMm},
                                          {658, 517, V::SpanArm, kMm},
                                      }},
                                      364, 573);

// The order is part of the contract: ChooseSheetTemplate reaches an entry by adding the count's
// offset to the start of its group, four risers and then four sections. KeptDrawings in
// SheetScene.cpp also uses the position as an index into an array of 8 images, so a ninth template
// needs that array enlarged. Each entry only refers to its row table, which therefore has to be a
// static object.
constexpr std::array<SheetTemplate, 8> kTemplates = {{
    {"pic1.bmp", SheetKind::Riser, kPic1},
    {"pic2.bmp", SheetKind::Riser, kPic2},
    {"pic3.bmp", SheetKind::Riser, kPic3},
    {"pic4.bmp", SheetKind::Riser, kPic4},
    {"pic5.bmp", SheetKind::Section, kPic5},
    {"pic6.bmp", SheetKind::Section, kPic6},
    {"pic7.bmp", SheetKind::Section, kPic7},
    {"pic8.bmp", SheetKind::Section, kPic8},
}};

} // namespace

// Callers may find an entry's index by subtracting data() from its address, as KeptDrawings does.
// That works only for pointers into this table, not for a copied SheetTemplate.
std::span<const SheetTemplate> SheetTemplates()
{
    return kTemplates;
}

// The returned pointer aims into the static table, so the caller must not delete it. A section
// with CompensatorCount 3 starts at index 4, adds 2 and gets pic7.bmp.
const SheetTemplate* ChooseSheetTemplate(const ProjectData& data)
{
    // The mode decides both the group and the field that is counted; the other count is ignored,
    // whatever it holds.
    const std::size_t first = data.RiserMode ? 0 : 4;
    const double count = data.RiserMode ? data.FloorCount : data.CompensatorCount;
    // Exact comparisons on the stored double: 2.5 or 3.99 has no drawing of its own.
    if (count == 1.0)
        return &kTemplates[first];
    if (count == 2.0)
        return &kTemplates[first + 1];
    if (count == 3.0)
        return &kTemplates[first + 2];
    // Fractions are accepted from here up: a riser with 4.5 floors gets the drawing for four.
    if (count >= 4.0)
        return &kTemplates[first + 3];
    // Zero, negative counts and fractions below 4 end here, and so does NaN, for which every
    // comparison above is false. SheetSceneOf then returns a scene without a template or texts.
    return nullptr;
}

// Reads the values as they stand and computes no results, so the project has to be calculated
// beforehand for the arms, lengths and elongations to be current.
Extended SheetValueOf(const ProjectData& d, SheetValue value)
{
    // Without a default label, a compiler can warn when a new SheetValue has no case here.
    switch (value) {
    case V::SectionLength: return d.SectionLength;
    case V::ExpansionCoef: return d.ExpansionCoef;
    case V::OuterDiameter: return d.OuterDiameter;
    case V::MountTemp: return d.MountTemp;
    case V::FluidTemp: return d.FluidTemp;
    case V::CompensatorCount: return d.CompensatorCount;
    case V::FloorHeight: return d.FloorHeight;
    case V::FloorCount: return d.FloorCount;
    case V::HeaterHeight: return d.HeaterHeight;
    case V::HalfSpanArm: return d.HalfSpanArm;
    case V::FullSpanArm: return d.FullSpanArm;
    case V::HalfSpanLength: return d.HalfSpanLength;
    case V::SpanLength: return d.SpanLength;
    case V::SpanElongation: return d.SpanElongation;
    case V::SpanHalfArm: return d.SpanHalfArm;
    case V::ElongationWithMargin: return d.ElongationWithMargin;
    case V::SpanArm: return d.SpanArm;
    case V::PieceCount: return d.PieceCount;
    // The one value derived here. It is widened before the division so that the half is not
    // rounded back to a narrower type: a SpanLength of 13.34 gives 6.67.
    case V::HalfSpanLengthOfSection: return Extended(d.SpanLength) / 2;
    }
    // Every enumerator returns above; only a number cast to SheetValue from outside the
    // enumeration gets here.
    return 0;
}

// Each unit other than None begins with its own space, so the caller can append it directly and a
// plain count gets no trailing blank. The views refer to string literals and never dangle. The
// escapes must be encoded as UTF-8 by the compiler, since SheetTexts decodes the finished text as
// UTF-8.
std::string_view SheetUnitText(SheetUnit unit)
{
    // \u0421 is the Cyrillic capital Es: the Latin C looks the same on screen but
    // not to anyone who searches or copies the saved sheet's numbers.
    switch (unit) {
    case U::None: return "";
    case U::Millimetres: return " \u043C\u043C";
    case U::Metres: return " \u043C";
    case U::MillimetresPerMetreDegree: return " \u043C\u043C/\u043C\u00B0\u0421";
    case U::Pieces: return " \u0448\u0442";
    case U::DegreesCelsius: return " \u00B0\u0421";
    }
    return "";
}

// These are identifiers for code and not lettering: SheetRowText does not use them. A new
// enumerator needs a case here as well as in SheetValueOf.
std::string_view SheetValueName(SheetValue value)
{
    switch (value) {
    case V::SectionLength: return "SectionLength";
    case V::ExpansionCoef: return "ExpansionCoef";
    case V::OuterDiameter: return "OuterDiameter";
    case V::MountTemp: return "MountTemp";
    case V::FluidTemp: return "FluidTemp";
    case V::CompensatorCount: return "CompensatorCount";
    case V::FloorHeight: return "FloorHeight";
    case V::FloorCount: return "FloorCount";
    case V::HeaterHeight: return "HeaterHeight";
    case V::HalfSpanArm: return "HalfSpanArm";
    case V::FullSpanArm: return "FullSpanArm";
    case V::HalfSpanLength: return "HalfSpanLength";
    case V::SpanLength: return "SpanLength";
    case V::SpanElongation: return "SpanElongation";
    case V::SpanHalfArm: return "SpanHalfArm";
    case V::ElongationWithMargin: return "ElongationWithMargin";
    case V::SpanArm: return "SpanArm";
    case V::PieceCount: return "PieceCount";
    // The half has no field in ProjectData, so its name is the formula that SheetValueOf applies.
    case V::HalfSpanLengthOfSection: return "SpanLength / 2";
    }
    return "";
}

// The unit is copied into a std::string because a string and a string_view cannot be joined with +
// in C++20. The separator affects the number alone.
std::string SheetRowText(const SheetRow& row, const ProjectData& data, char separator)
{
    return FormatNumber(SheetValueOf(data, row.value), separator) + std::string(SheetUnitText(row.unit));
}

// Text i belongs to sheet.rows[i]. SheetTexts pairs them by index to find the coordinates, so a
// row must never be skipped or reordered here, even if its text were empty.
std::vector<std::string> SheetRowTexts(const SheetTemplate& sheet, const ProjectData& data, char separator)
{
    std::vector<std::string> texts;
    texts.reserve(sheet.rows.size());
    for (const SheetRow& row : sheet.rows)
        texts.push_back(SheetRowText(row, data, separator));
    return texts;
}

} // namespace zorvik
