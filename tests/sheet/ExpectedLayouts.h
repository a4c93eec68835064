/*
 * Expected data for checking the eight sheets: which value stands at which point, followed by
 * which unit. Each row pairs a position with the name of a value and the unit text after it, one
 * array of rows serves one layout, and kLayouts ties each array to its bitmap file name. The
 * coordinates are plain literals with no shared offsets, so a layout that moves must have its rows
 * changed here by hand. Everything is constexpr and views static storage, so nothing needs
 * building or freeing.
 */
#pragma once

// The eight layouts as the sheets must carry them, written out row by row
// (section input blocks with their resulting coordinates), independently of the
// table the program draws from.

#include <array>
#include <span>
#include <string_view>

namespace zorvik::test {

// The unit texts as UTF-8 bytes: "С" in " мм/м°С" and " °С" is the Cyrillic Es
// (D0 A1), "°" the degree sign (C2 B0).
inline constexpr std::string_view kMm = "\x20\xD0\xBC\xD0\xBC";
// The leading \x20 is part of the unit, so the text can follow a number with no separator added.
// It counts when texts are compared.
inline constexpr std::string_view kM = "\x20\xD0\xBC";
// The slash is written as \x2F like the other bytes. A hex escape takes in every hex digit that
// follows it, so escaping each byte keeps the boundaries clear.
inline constexpr std::string_view kCoef = "\x20\xD0\xBC\xD0\xBC\x2F\xD0\xBC\xC2\xB0\xD0\xA1";
inline constexpr std::string_view kPcs = "\x20\xD1\x88\xD1\x82";
inline constexpr std::string_view kDeg = "\x20\xC2\xB0\xD0\xA1";
// Only the FloorCount rows of the first four layouts use this one; the other counts, PieceCount
// and CompensatorCount, carry kPcs.
inline constexpr std::string_view kNone = "";

// One text on a sheet. The value alone does not identify a row, since the same one may stand in
// several places: FloorHeight occurs five times in kPic4. Within a table the position is what
// tells rows apart.
struct ExpectedRow {
    int x;
    int y;
    // The value's name as text, not its number. It can also be an expression, such as "SpanLength
    // / 2", so it has to be matched as a whole string.
    std::string_view value;
    std::string_view unit;
};

// clang-format off
inline constexpr ExpectedRow kPic1[] = {
    {235, 275, "FullSpanArm", kMm},   {454, 294, "FloorHeight", kM},   {411, 397, "ExpansionCoef", kCoef},
    {320, 426, "FloorHeight", kM},    {320, 441, "FloorCount", kNone}, {320, 456, "HeaterHeight", kM},
    {320, 484, "PieceCount", kPcs},   {320, 512, "OuterDiameter", kMm}, {320, 527, "MountTemp", kDeg},
    {320, 543, "FluidTemp", kDeg},
};

inline constexpr ExpectedRow kPic2[] = {
    {224, 274, "FullSpanArm", kMm},   {224, 416, "HalfSpanArm", kMm},   {162, 425, "HalfSpanLength", kM},
    {444, 284, "FloorHeight", kM},    {444, 423, "FloorHeight", kM},    {393, 531, "ExpansionCoef", kCoef},
    {328, 560, "FloorHeight", kM},    {328, 575, "FloorCount", kNone},  {328, 589, "HeaterHeight", kM},
    {328, 618, "PieceCount", kPcs},   {328, 646, "OuterDiameter", kMm}, {328, 661, "MountTemp", kDeg},
    {328, 676, "FluidTemp", kDeg},
};

// The rows of kPic2 with one more HalfSpanArm, HalfSpanLength and FloorHeight. The upper rows keep
// their places, and the eight from ExpansionCoef down move by 151: 531 becomes 682, 676 becomes
// 827.
inline constexpr ExpectedRow kPic3[] = {
    {224, 274, "FullSpanArm", kMm},    {224, 416, "HalfSpanArm", kMm},   {224, 562, "HalfSpanArm", kMm},
    {162, 425, "HalfSpanLength", kM},  {162, 567, "HalfSpanLength", kM}, {444, 284, "FloorHeight", kM},
    {444, 423, "FloorHeight", kM},     {444, 551, "FloorHeight", kM},    {393, 682, "ExpansionCoef", kCoef},
    {328, 711, "FloorHeight", kM},     {328, 726, "FloorCount", kNone},  {328, 740, "HeaterHeight", kM},
    {328, 769, "PieceCount", kPcs},    {328, 797, "OuterDiameter", kMm}, {328, 812, "MountTemp", kDeg},
    {328, 827, "FluidTemp", kDeg},
};

// Three more rows again, 19 in all, with the lower block another 131 down: 682 becomes 813. The
// step differs from the 151 before, so it cannot be extrapolated.
inline constexpr ExpectedRow kPic4[] = {
    {224, 274, "FullSpanArm", kMm},   {224, 416, "HalfSpanArm", kMm},    {224, 562, "HalfSpanArm", kMm},
    {224, 696, "HalfSpanArm", kMm},   {162, 425, "HalfSpanLength", kM},  {162, 567, "HalfSpanLength", kM},
    {162, 705, "HalfSpanLength", kM}, {444, 284, "FloorHeight", kM},     {444, 423, "FloorHeight", kM},
    {444, 551, "FloorHeight", kM},    {444, 692, "FloorHeight", kM},     {393, 813, "ExpansionCoef", kCoef},
    {328, 842, "FloorHeight", kM},    {328, 857, "FloorCount", kNone},   {328, 871, "HeaterHeight", kM},
    {328, 900, "PieceCount", kPcs},   {328, 928, "OuterDiameter", kMm},  {328, 943, "MountTemp", kDeg},
    {328, 958, "FluidTemp", kDeg},
};

inline constexpr ExpectedRow kPic5[] = {
    {198, 205, "SpanLength", kM},           {194, 226, "ElongationWithMargin", kMm},
    {156, 336, "SpanLength / 2", kM},       {226, 336, "SpanLength / 2", kM},
    {250, 269, "SpanHalfArm", kMm},         {193, 411, "SpanLength", kM},
    {300, 476, "SpanElongation", kMm},      {194, 519, "SpanArm", kMm},
    {427, 577, "ExpansionCoef", kCoef},     {361, 606, "SectionLength", kM},
    {361, 635, "CompensatorCount", kPcs},   {361, 664, "OuterDiameter", kMm},
    {361, 679, "MountTemp", kDeg},          {361, 693, "FluidTemp", kDeg},
};

// The last six rows, from ExpansionCoef to FluidTemp, stand exactly where kPic5 has them.
inline constexpr ExpectedRow kPic6[] = {
    {272, 194, "SectionLength", kM},        {272, 386, "SectionLength", kM},
    {199, 209, "SpanLength", kM},           {199, 409, "SpanLength", kM},
    {349, 209, "SpanLength", kM},           {349, 409, "SpanLength", kM},
    {192, 225, "ElongationWithMargin", kMm}, {342, 225, "ElongationWithMargin", kMm},
    {250, 269, "SpanHalfArm", kMm},         {404, 269, "SpanHalfArm", kMm},
    {156, 336, "SpanLength / 2", kM},       {226, 336, "SpanLength / 2", kM},
    {106, 474, "SpanElongation", kMm},      {451, 475, "SpanElongation", kMm},
    {173, 517, "SpanArm", kMm},             {352, 515, "SpanArm", kMm},
    {427, 577, "ExpansionCoef", kCoef},     {361, 606, "SectionLength", kM},
    {361, 635, "CompensatorCount", kPcs},   {361, 664, "OuterDiameter", kMm},
    {361, 679, "MountTemp", kDeg},          {361, 693, "FluidTemp", kDeg},
};

// The closing six rows sit one to the right of those in kPic6 and three higher, for example 427,
// 577 against 428, 574.
inline constexpr ExpectedRow kPic7[] = {
    {426, 188, "SectionLength", kM},         {426, 386, "SectionLength", kM},
    {200, 208, "SpanLength", kM},            {502, 208, "SpanLength", kM},
    {200, 409, "SpanLength", kM},            {502, 409, "SpanLength", kM},
    {195, 224, "ElongationWithMargin", kMm}, {345, 224, "ElongationWithMargin", kMm},
    {500, 224, "ElongationWithMargin", kMm}, {347, 419, "ElongationWithMargin", kMm},
    {252, 268, "SpanHalfArm", kMm},          {404, 268, "SpanHalfArm", kMm},
    {556, 268, "SpanHalfArm", kMm},          {405, 465, "SpanHalfArm", kMm},
    {158, 335, "SpanLength / 2", kM},        {229, 335, "SpanLength / 2", kM},
    {107, 474, "SpanElongation", kMm},       {604, 474, "SpanElongation", kMm},
    {173, 517, "SpanArm", kMm},              {505, 517, "SpanArm", kMm},
    {428, 574, "ExpansionCoef", kCoef},      {362, 603, "SectionLength", kM},
    {362, 632, "CompensatorCount", kPcs},    {362, 661, "OuterDiameter", kMm},
    {362, 676, "MountTemp", kDeg},           {362, 690, "FluidTemp", kDeg},
};

// Four rows more than kPic7: two ElongationWithMargin and two SpanHalfArm. The right-hand texts
// move by 152 or 153, as in 502 to 654 and 505 to 658, so no single offset turns one table into
// the other.
inline constexpr ExpectedRow kPic8[] = {
    {426, 188, "SectionLength", kM},         {426, 386, "SectionLength", kM},
    {200, 208, "SpanLength", kM},            {654, 208, "SpanLength", kM},
    {200, 409, "SpanLength", kM},            {654, 409, "SpanLength", kM},
    {195, 224, "ElongationWithMargin", kMm}, {345, 224, "ElongationWithMargin", kMm},
    {500, 224, "ElongationWithMargin", kMm}, {347, 419, "ElongationWithMargin", kMm},
    {650, 224, "ElongationWithMargin", kMm}, {500, 419, "ElongationWithMargin", kMm},
    {252, 268, "SpanHalfArm", kMm},          {406, 268, "SpanHalfArm", kMm},
    {558, 268, "SpanHalfArm", kMm},          {708, 268, "SpanHalfArm", kMm},
    {405, 465, "SpanHalfArm", kMm},          {558, 465, "SpanHalfArm", kMm},
    {158, 335, "SpanLength / 2", kM},        {229, 335, "SpanLength / 2", kM},
    {107, 474, "SpanElongation", kMm},       {756, 474, "SpanElongation", kMm},
    {173, 517, "SpanArm", kMm},              {658, 517, "SpanArm", kMm},
    {430, 573, "ExpansionCoef", kCoef},      {364, 602, "SectionLength", kM},
    {364, 631, "CompensatorCount", kPcs},    {364, 660, "OuterDiameter", kMm},
    {364, 675, "MountTemp", kDeg},           {364, 689, "FluidTemp", kDeg},
};

// clang-format on

struct ExpectedLayout {
    std::string_view fileName;
    // A span because the tables differ in length, from 10 rows to 30. It refers to the arrays
    // above without copying them.
    std::span<const ExpectedRow> rows;
};

// In picture order, so index 7 is pic8.bmp. The size is fixed: a ninth entry would not compile,
// while a dropped one would leave an empty name and no rows at the end.
inline constexpr std::array<ExpectedLayout, 8> kLayouts = {{
    {"pic1.bmp", kPic1},
    {"pic2.bmp", kPic2},
    {"pic3.bmp", kPic3},
    {"pic4.bmp", kPic4},
    {"pic5.bmp", kPic5},
    {"pic6.bmp", kPic6},
    {"pic7.bmp", kPic7},
    {"pic8.bmp", kPic8},
}};

} // namespace zorvik::test
