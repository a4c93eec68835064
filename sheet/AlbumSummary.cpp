/*
 * Turns the album's projects into the rows of its summary table, the totals under it and the sheet
 * numbers. AlbumSummaryRows makes one row per project in the order given. NumberAlbum then looks
 * at nothing in those rows but hasSheet, so its page counts must follow the same order. A project
 * that failed to compute keeps its place in the table with its error as the remark, and the totals
 * count it apart. Nothing is kept between calls; the sheet templates act as the lookup that
 * decides which results a row shows.
 */
#include "AlbumSummary.h"

#include "NumberText.h"
#include "SheetSymbols.h"
#include "SheetTemplate.h"

#include <string_view>

namespace zorvik {
namespace {

const std::vector<std::string> kInputHeads = {"D, мм", "α, мм/(м·°С)", "tм, °С", "tт, °С", "L / H, м", "n / N", "h, м"};

// The row that writes the named value: one of `sheet`'s rows, or, for a project
// with no sheet, of any sheet of its kind; none when no such sheet shows it.
const SheetRow* rowOf(const SheetTemplate* sheet, SheetKind kind, std::string_view name)
{
    // The match is by address, so `sheet` has to be an element of SheetTemplates() itself, not a
    // copy. With a null `sheet` the first fitting row in template order wins.
    for (const SheetTemplate& candidate : SheetTemplates()) {
        if (candidate.kind != kind || (sheet != nullptr && &candidate != sheet))
            continue;
        for (const SheetRow& row : candidate.rows) {
            if (SheetValueName(row.value) == name)
                return &row;
        }
    }
    return nullptr;
}

std::string number(Extended value, char separator)
{
    return FormatNumber(value, separator);
}

} // namespace

const std::vector<std::string>& AlbumInputHeads()
{
    return kInputHeads;
}

std::vector<AlbumSummaryRow> AlbumSummaryRows(const std::vector<AlbumProject>& projects, char separator)
{
    std::vector<AlbumSummaryRow> rows;
    rows.reserve(projects.size());
    for (const AlbumProject& project : projects) {
        AlbumSummaryRow row;
        row.number = static_cast<int>(rows.size()) + 1;
        row.label = project.label;
        // A failed project leaves with empty inputs and results and hasSheet still false, so
        // NumberAlbum gives it no sheet number.
        if (!project.computed) {
            row.remark = project.error;
            rows.push_back(std::move(row));
            continue;
        }
        const ProjectData& d = project.data;
        const SheetKind kind = d.RiserMode ? SheetKind::Riser : SheetKind::Section;
        row.kind = d.RiserMode ? "стояк" : "участок";
        for (double input : {d.OuterDiameter, d.ExpansionCoef, d.MountTemp, d.FluidTemp})
            row.inputs.push_back(number(input, separator));
        if (d.RiserMode) {
            for (double input : {d.FloorHeight, d.FloorCount, d.HeaterHeight})
                row.inputs.push_back(number(input, separator));
        } else {
            row.inputs.push_back(number(d.SectionLength, separator));
            row.inputs.push_back(number(d.CompensatorCount, separator));
            // A section has two inputs where a riser has three. The empty text brings its row to
            // the same 4 + 3 = 7 cells, one for each head in kInputHeads.
            row.inputs.emplace_back();
        }
        const SheetTemplate* sheet = ChooseSheetTemplate(d);
        row.hasSheet = sheet != nullptr;
        if (!row.hasSheet)
            row.remark = kAlbumNoSheetRemark;
        // The results the sheets show, in the table's order; the sheet that the
        // project's count takes decides which of them this row shows.
        const auto addResults = [&](const auto& symbols) {
            for (const SheetSymbol& result : symbols) {
                // A result that no matching sheet row writes is left out, so rows may differ in
                // how many results they hold.
                if (const SheetRow* shown = rowOf(sheet, kind, result.name))
                    row.results.push_back({result.symbol, SheetRowText(*shown, d, separator)});
            }
        };
        if (d.RiserMode)
            addResults(kRiserSheetSymbols);
        else
            addResults(kSectionSheetSymbols);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> AlbumSummaryTotals(const std::vector<AlbumProject>& projects, char separator)
{
    int computed = 0;
    int risers = 0;
    int sections = 0;
    // Summed as Extended because a compensator count need not be whole: 2 and 2.5 give 4.5.
    Extended compensators = 0;
    Extended pieces = 0;
    for (const AlbumProject& project : projects) {
        if (!project.computed)
            continue;
        ++computed;
        if (project.data.RiserMode) {
            ++risers;
            pieces += project.data.PieceCount;
        } else {
            ++sections;
            compensators += project.data.CompensatorCount;
        }
    }
    const int failed = static_cast<int>(projects.size()) - computed;
    std::vector<std::string> totals;
    std::string count = "Проектов: " + std::to_string(projects.size());
    if (failed > 0)
        count += " (не вошли в альбом: " + std::to_string(failed) + ")";
    totals.push_back(count);
    if (sections > 0)
        totals.push_back("Участков: " + std::to_string(sections) +
                         ", компенсаторов на них: " + number(compensators, separator) + " шт");
    if (risers > 0)
        totals.push_back("Стояков: " + std::to_string(risers) +
                         ", компенсирующих плеч на них: " + number(pieces, separator) + " шт");
    return totals;
}

AlbumNumbering NumberAlbum(int summaryPages, const std::vector<AlbumSummaryRow>& rows,
                           const std::vector<int>& notePages)
{
    AlbumNumbering numbering;
    // With 2 summary pages, three projects of which the second has no sheet, and note pages 1, 0,
    // 0, the first sheets are 3, 0 and 5 and sheetCount is 5. Note pages of a project without a
    // sheet are not counted, and an index past the end of notePages counts as 0.
    int next = summaryPages + 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].hasSheet) {
            numbering.firstSheet.push_back(0);
            continue;
        }
        numbering.firstSheet.push_back(next);
        next += 1 + (i < notePages.size() ? notePages[i] : 0);
    }
    numbering.sheetCount = next - 1;
    return numbering;
}

} // namespace zorvik
