/*
 * Checks the album's summary: the rows made from projects, the totals under them and the sheet
 * numbers given to the projects. The helpers build projects as the album receives them, either
 * calculated or failed with an error text, and the tests compare the finished strings, decimal
 * separator included. The numbering test feeds NumberAlbum with rows from AlbumSummaryRows, so it
 * relies on the row tests before it.
 */
#include "AlbumSummary.h"
#include "Calculation.h"
#include "ProjectInputs.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvik {
namespace {

// Takes the project by value: the results go into this copy, and the caller's data stays as it
// was.
AlbumProject computed(const std::string& label, ProjectData data)
{
    ComputeResults(data);
    return {label, true, data, {}};
}

// The data stays at its defaults, as for a project that never got as far as a calculation.
AlbumProject failed(const std::string& label, const std::string& error)
{
    return {label, false, {}, error};
}

// The shipped section example: 20 m, three compensators.
ProjectData sectionExample()
{
    return test::section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70});
}

// Joins symbol and value, so that one comparison covers the wording, the order and the number of
// results.
std::vector<std::string> symbols(const AlbumSummaryRow& row)
{
    std::vector<std::string> found;
    for (const AlbumValue& value : row.results)
        found.push_back(value.symbol + " = " + value.text);
    return found;
}

TEST(AlbumSummary, ARowHoldsTheInputsAndTheResultsAsTheSheetWritesThem)
{
    ProjectData riser = test::riserExample();
    const std::vector<AlbumSummaryRow> rows =
        AlbumSummaryRows({computed("Ст-1", riser), computed("Уч-1", sectionExample())}, ',');
    ASSERT_EQ(rows.size(), 2u);

    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].label, "Ст-1");
    EXPECT_EQ(rows[0].kind, "стояк");
    // Both kinds share seven columns: D, α and the two temperatures, then H, N and h for a riser
    // or L and n for a section.
    EXPECT_EQ(rows[0].inputs, (std::vector<std::string>{"20", "0,15", "10", "90", "3", "5", "0,5"}));
    // 2,5 × 0,15 × 80 falls just short of 30 and is cut to 29, so the arm is √(20 × 29) × 15 =
    // 361,2, cut to 361. The half span likewise gives 14 and 250.
    EXPECT_EQ(symbols(rows[0]),
              (std::vector<std::string>{"Lк (H − h) = 361 мм", "Lк (l/2) = 250 мм", "l/2 = 1,25 м", "плеч = 9 шт"}));
    EXPECT_TRUE(rows[0].hasSheet);
    EXPECT_EQ(rows[0].remark, "");

    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[1].kind, "участок");
    EXPECT_EQ(rows[1].inputs, (std::vector<std::string>{"32", "0,15", "15", "70", "20", "3", ""}));
    // l/2 is half of the rounded 6,67, hence 3,335 and not 3,333.
    EXPECT_EQ(symbols(rows[1]), (std::vector<std::string>{"l = 6,67 м", "l/2 = 3,335 м", "Δl = 55 мм", "B = 205 мм",
                                                          "Lк П = 444 мм", "Lк Г = 629 мм"}));
    // The section's empty seventh cell keeps its row as long as the heading.
    EXPECT_EQ(AlbumInputHeads().size(), rows[1].inputs.size());
}

TEST(AlbumSummary, AOneFloorRiserShowsOnlyWhatItsSheetShows)
{
    ProjectData riser = test::riserExample();
    riser.FloorCount = 1;
    // The row is copied out, because the list it comes from is gone after this statement.
    const AlbumSummaryRow row = AlbumSummaryRows({computed("Ст-1", riser)}, '.').front();
    // One floor: the arm over the whole free length and the count, no half spans.
    EXPECT_EQ(symbols(row), (std::vector<std::string>{"Lк (H − h) = 361 мм", "плеч = 1 шт"}));
}

TEST(AlbumSummary, ProjectsThatCannotGoInKeepTheirRowAndSayWhy)
{
    ProjectData half = sectionExample();
    // One and a half compensators can be calculated, but there is no sheet to draw them on.
    half.CompensatorCount = 1.5;
    const std::vector<AlbumSummaryRow> rows =
        AlbumSummaryRows({failed("Ст-2", "File not found"), computed("Уч-1.5", half)}, '.');
    // With no data read, even the kind of the project is unknown and stays blank.
    EXPECT_EQ(rows[0].kind, "");
    EXPECT_TRUE(rows[0].inputs.empty());
    EXPECT_FALSE(rows[0].hasSheet);
    EXPECT_EQ(rows[0].remark, "File not found");

    EXPECT_EQ(rows[1].kind, "участок");
    EXPECT_FALSE(rows[1].hasSheet);
    EXPECT_EQ(rows[1].remark, kAlbumNoSheetRemark);
    // Index 5 is the count's column, and the point comes from the separator passed above.
    EXPECT_EQ(rows[1].inputs[5], "1.5");
    // Its values stay: what any section sheet would show.
    EXPECT_EQ(rows[1].results.size(), 6u);
}

TEST(AlbumSummary, TotalsCountProjectsCompensatorsAndPieces)
{
    ProjectData sixFloors = test::riserExample();
    sixFloors.FloorCount = 6;
    ProjectData half = sectionExample();
    half.CompensatorCount = 1.5;
    const std::vector<AlbumProject> projects = {computed("Ст-1", test::riserExample()), computed("Ст-2", sixFloors),
                                                computed("Уч-1", sectionExample()), computed("Уч-2", half),
                                                failed("Уч-3", "Invalid numeric input")};
    // Only the failed project counts as left out. Уч-2 has no sheet, yet its compensators are
    // added: 3 + 1,5 = 4,5. The risers of five and six floors give 9 + 11 = 20 pieces.
    EXPECT_EQ(
        AlbumSummaryTotals(projects, ','),
        (std::vector<std::string>{"Проектов: 5 (не вошли в альбом: 1)", "Участков: 2, компенсаторов на них: 4,5 шт",
                                  "Стояков: 2, компенсирующих плеч на них: 20 шт"}));
    // With no failure the bracket goes, and with no riser the line about risers goes too.
    EXPECT_EQ(AlbumSummaryTotals({computed("Уч-1", sectionExample())}, '.'),
              (std::vector<std::string>{"Проектов: 1", "Участков: 1, компенсаторов на них: 3 шт"}));
}

TEST(AlbumNumbering, SheetsFollowTheSummaryAndNotesFollowTheirSheets)
{
    ProjectData half = sectionExample();
    half.CompensatorCount = 1.5;
    const std::vector<AlbumSummaryRow> rows =
        AlbumSummaryRows({computed("Ст-1", test::riserExample()), failed("Ст-2", "File not found"),
                          computed("Уч-1", sectionExample()), computed("Уч-2", half)},
                         '.');
    // Two summary pages put the first sheet at 3 and its note at 4. The failed project takes no
    // number, so the section is 5 with notes on 6 and 7; 0 marks a project without a sheet.
    const AlbumNumbering withNotes = NumberAlbum(2, rows, {1, 0, 2, 0});
    EXPECT_EQ(withNotes.firstSheet, (std::vector<int>{3, 0, 5, 0}));
    EXPECT_EQ(withNotes.sheetCount, 7); // 2 summary + sheet + note + sheet + 2 notes

    // An empty list of note lengths means no notes, so the sheets follow one another directly.
    const AlbumNumbering sheetsOnly = NumberAlbum(1, rows, {});
    EXPECT_EQ(sheetsOnly.firstSheet, (std::vector<int>{2, 0, 3, 0}));
    EXPECT_EQ(sheetsOnly.sheetCount, 3);
}

} // namespace
} // namespace zorvik
