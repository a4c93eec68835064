#pragma once

#include <array>
#include <string_view>

namespace zorvik {

// The symbols under which the result sheets and the album's summary show the
// results, by the field's name, in the summary's order. They live here, below
// the sheets, so that a note bound after its sheet in an album can call each
// value as the sheet does.
struct SheetSymbol {
    std::string_view name;
    const char* symbol;
};

inline constexpr std::array<SheetSymbol, 4> kRiserSheetSymbols = {{
    {"FullSpanArm", "Lк (H − h)"},
    {"HalfSpanArm", "Lк (l/2)"},
    {"HalfSpanLength", "l/2"},
    {"PieceCount", "плеч"},
}};

// "SpanLength / 2" is the exact half span, which only the section sheets write.
inline constexpr std::array<SheetSymbol, 6> kSectionSheetSymbols = {{
    {"SpanLength", "l"},
    {"SpanLength / 2", "l/2"},
    {"SpanElongation", "Δl"},
    {"ElongationWithMargin", "B"},
    {"SpanHalfArm", "Lк П"},
    {"SpanArm", "Lк Г"},
}};

} // namespace zorvik
