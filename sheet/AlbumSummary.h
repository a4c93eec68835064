#pragma once

#include "AlbumProject.h"

#include <string>
#include <vector>

namespace zorvik {

// What the album's summary says of each project, as text: one function for
// every front end, so that the desktop paints and the page lays out the same
// words and numbers.

// One quantity in a row of the summary: "Lк П" "444 мм".
struct AlbumValue {
    std::string symbol;
    std::string text;
};

struct AlbumSummaryRow {
    int number = 0; // 1, 2, … in the album's order
    std::string label;
    std::string kind; // "стояк", "участок", or "" when it could not be read
    // D, α, tм, tт; then L, n for a section, H, N, h for a riser; numbers as the
    // sheet writes them, the units in the column heads.
    std::vector<std::string> inputs;
    // The results as the sheet shows them, with their units.
    std::vector<AlbumValue> results;
    bool hasSheet = false;
    // Why the project has no sheet: its error, or that no drawing takes its count.
    std::string remark;
};

// The summary's rows, numbers with `separator`.
std::vector<AlbumSummaryRow> AlbumSummaryRows(const std::vector<AlbumProject>& projects, char separator);

// The column heads of the inputs, in their order in AlbumSummaryRow::inputs.
const std::vector<std::string>& AlbumInputHeads();

// The remark of a computed project whose count no drawing takes.
inline constexpr const char* kAlbumNoSheetRemark =
    "Чертежа нет: листы результатов есть только для целого числа этажей или компенсаторов.";

// The totals under the summary: how many projects, compensators over the
// sections and pieces over the risers, each as a line of text.
std::vector<std::string> AlbumSummaryTotals(const std::vector<AlbumProject>& projects, char separator);

// The album's sheet numbers: the summary's pages first, then each project's
// sheet followed by its note's pages. `notePages[i]` is 0 without notes.
struct AlbumNumbering {
    std::vector<int> firstSheet; // per project: the number of its sheet, 0 without one
    int sheetCount = 0;          // "Листов M"
};
AlbumNumbering NumberAlbum(int summaryPages, const std::vector<AlbumSummaryRow>& rows,
                           const std::vector<int>& notePages);

} // namespace zorvik
