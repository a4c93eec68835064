#include "AlbumSummary.h"

#include "NumberText.h"
#include "SheetTemplate.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

// The results a summary row shows, in this order, with the symbols the sheets
// give them; the sheet that a project's count takes decides which of them it
// shows.
struct SummaryResult {
    SheetValue value;
    const char* symbol;
};
constexpr std::array<SummaryResult, 4> kRiserResults = {{
    {SheetValue::FullSpanArm, "Lк (H − h)"},
    {SheetValue::HalfSpanArm, "Lк (l/2)"},
    {SheetValue::HalfSpanLength, "l/2"},
    {SheetValue::PieceCount, "плеч"},
}};
constexpr std::array<SummaryResult, 6> kSectionResults = {{
    {SheetValue::SpanLength, "l"},
    {SheetValue::HalfSpanLengthOfSection, "l/2"},
    {SheetValue::SpanElongation, "Δl"},
    {SheetValue::ElongationWithMargin, "B"},
    {SheetValue::SpanHalfArm, "Lк П"},
    {SheetValue::SpanArm, "Lк Г"},
}};

const std::vector<std::string> kInputHeads = {"D, мм", "α, мм/(м·°С)", "tм, °С", "tт, °С", "L / H, м", "n / N", "h, м"};

// The unit a value carries on the sheets of its kind.
SheetUnit unitOf(SheetValue value, SheetKind kind)
{
    for (const SheetTemplate& sheet : SheetTemplates()) {
        if (sheet.kind != kind)
            continue;
        for (const SheetRow& row : sheet.rows) {
            if (row.value == value)
                return row.unit;
        }
    }
    return SheetUnit::None;
}

// Whether a sheet of the kind shows the value: `sheet`'s rows, or, for a
// project with no sheet, the rows of any sheet of its kind.
bool shows(const SheetTemplate* sheet, SheetKind kind, SheetValue value)
{
    for (const SheetTemplate& candidate : SheetTemplates()) {
        if (candidate.kind != kind || (sheet != nullptr && &candidate != sheet))
            continue;
        if (std::any_of(candidate.rows.begin(), candidate.rows.end(),
                        [&](const SheetRow& row) { return row.value == value; }))
            return true;
    }
    return false;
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
            row.inputs.emplace_back();
        }
        const SheetTemplate* sheet = ChooseSheetTemplate(d);
        row.hasSheet = sheet != nullptr;
        if (!row.hasSheet)
            row.remark = kAlbumNoSheetRemark;
        const auto addResults = [&](const auto& results) {
            for (const SummaryResult& result : results) {
                if (shows(sheet, kind, result.value))
                    row.results.push_back({result.symbol, number(SheetValueOf(d, result.value), separator) +
                                                              std::string(SheetUnitText(unitOf(result.value, kind)))});
            }
        };
        if (d.RiserMode)
            addResults(kRiserResults);
        else
            addResults(kSectionResults);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::string> AlbumSummaryTotals(const std::vector<AlbumProject>& projects, char separator)
{
    int computed = 0;
    int risers = 0;
    int sections = 0;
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
