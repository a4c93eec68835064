// The page's way into the core: the wizard's checks, the calculation, the
// sheet's texts and the project file, each as the window program calls them.
// The page keeps no number of its own: it hands the edits' texts in and shows
// the texts and messages that come back. The project is held here, as the
// main window holds it, for the whole visit; so is the object's album the page
// shows, as the album window holds its folder's projects.

#include "AlbumProject.h"
#include "AlbumSummary.h"
#include "Calculation.h"
#include "CalculationNote.h"
#include "Checks.h"
#include "Errors.h"
#include "MemoryFiles.h"
#include "NaturalOrder.h"
#include "NumberText.h"
#include "ObjectFolder.h"
#include "PlatformFile.h"
#include "ProjectData.h"
#include "ProjectFile.h"
#include "SheetTemplate.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <exception>
#include <numeric>
#include <string>
#include <vector>

namespace zorvik {

namespace {

using emscripten::val;

// The project file is held in memory (MemoryFiles.h) as a file, so that the
// page reads and writes it with the very code of the window program.
constexpr char kOpenPath[] = "/opened.zv";
constexpr char kSavePath[] = "/saved.zv";
constexpr char kAlbumPath[] = "/album.zv";

ProjectData g_data;

// The album the page shows: its projects in the album's order and their rows,
// kept for the numbering, which waits for the page to count its pages.
std::vector<AlbumProject> g_album;
std::vector<AlbumSummaryRow> g_albumRows;

// What the album says when it has nothing to show.
constexpr char kNoAlbumFiles[] = "Выберите или перетащите сюда файлы проектов (*.zv).";
constexpr char kNoAlbumProject[] = "Ни один проект не прочитан: причины указаны в сводке.";

char separatorOf(const std::string& separator)
{
    return separator.empty() ? '.' : separator[0];
}

val text(const std::string& utf8)
{
    return val(utf8);
}

// What an error shows in the page's error box.
val errorText(const std::exception& error)
{
    return text(ErrorBoxText(error.what()));
}

EditTexts editTexts(const val& edits)
{
    EditTexts texts;
    for (std::size_t i = 0; i < kInputCount; ++i)
        texts[i] = edits[i].as<std::string>();
    return texts;
}

val fieldRules(const std::string& separator)
{
    val rules = val::array();
    for (const FieldRule& rule : kFieldRules) {
        val entry = val::object();
        entry.set("field", text(rule.name));
        entry.set("edit", text(rule.edit));
        entry.set("label", text(rule.label));
        entry.set("caption", text(rule.caption));
        entry.set("tip", text(RangeTip(rule, separatorOf(separator))));
        rules.call<void>("push", entry);
    }
    return rules;
}

void setMode(bool riser, bool section)
{
    g_data.RiserMode = riser;
    g_data.SectionMode = section;
}

// One press of "Вперед >>" on an input page.
template <typename Check>
val checkPage(Check check, const val& edits)
{
    val result = val::object();
    try {
        const GoStepOutcome outcome = check(g_data, editTexts(edits));
        result.set("passed", outcome.passed());
        result.set("sectionLengthVisible",
                   outcome.sectionLengthVisible ? val(*outcome.sectionLengthVisible) : val::null());
        if (outcome.message) {
            result.set("edit", text(ruleFor(*outcome.failedField).edit));
            result.set("caption", text(outcome.message->caption));
            result.set("text", text(outcome.message->text));
        }
    } catch (const std::exception& error) {
        result.set("passed", false);
        result.set("error", errorText(error));
    }
    return result;
}

val checkSystemPage(const val& edits)
{
    return checkPage(CheckSystemPage, edits);
}

val checkSectionPage(const val& edits)
{
    return checkPage(CheckSectionPage, edits);
}

// The texts of a computed project's sheet, row by row in the template's order,
// with the template's file; null for a count without a drawing of its own.
val sheetOf(const ProjectData& data, char separator)
{
    const SheetTemplate* sheet = ChooseSheetTemplate(data);
    if (!sheet)
        return val::null();
    val texts = val::array();
    for (const std::string& row : SheetRowTexts(*sheet, data, separator))
        texts.call<void>("push", text(row));
    val entry = val::object();
    entry.set("file", text(std::string(sheet->fileName)));
    entry.set("texts", texts);
    return entry;
}

// The calculation behind the section page's "Вперед >>" and the sheet it draws.
val composeSheet(const std::string& separator)
{
    val result = val::object();
    result.set("sheet", val::null());
    try {
        ComputeResults(g_data);
        result.set("sheet", sheetOf(g_data, separatorOf(separator)));
    } catch (const std::exception& error) {
        result.set("error", errorText(error));
    }
    return result;
}

// The template the project's sheet will be drawn on, as far as the checked
// inputs tell; null for a count without a drawing of its own.
val sheetFile()
{
    const SheetTemplate* sheet = ChooseSheetTemplate(g_data);
    return sheet ? text(std::string(sheet->fileName)) : val::null();
}

// The calculation note of a project, with `separator` and the symbols asked
// for, for the page to lay out as HTML.
val noteOf(const ProjectData& data, char separator, NoteSymbols symbols)
{
    val result = val::object();
    try {
        const CalculationNote note = MakeCalculationNote(data, separator, symbols);
        val inputs = val::array();
        for (const NoteInput& input : note.inputs) {
            val entry = val::object();
            entry.set("caption", text(input.caption));
            entry.set("symbol", text(input.symbol));
            entry.set("value", text(input.value));
            entry.set("unit", text(input.unit));
            inputs.call<void>("push", entry);
        }
        val results = val::array();
        for (const NoteResult& noteResult : note.results) {
            val entry = val::object();
            entry.set("name", text(noteResult.name));
            entry.set("title", text(noteResult.title));
            entry.set("formula", text(noteResult.formula));
            entry.set("substituted", text(noteResult.substituted));
            entry.set("uncut", text(noteResult.uncut));
            entry.set("stored", text(noteResult.stored));
            entry.set("unit", text(noteResult.unit));
            entry.set("truncated", noteResult.cut == Cut::Truncated);
            entry.set("cutRemark", text(CutRemark(noteResult.cut)));
            results.call<void>("push", entry);
        }
        val remarks = val::array();
        for (const std::string& remark : note.remarks)
            remarks.call<void>("push", text(remark));
        val entry = val::object();
        entry.set("object", text(note.object));
        entry.set("inputs", inputs);
        entry.set("results", results);
        entry.set("remarks", remarks);
        entry.set("program", text("ZORVIK " ZORVIK_VERSION));
        result.set("note", entry);
        val words = val::object();
        const std::pair<const char*, const char*> kWords[] = {
            {"title", NoteWords::title},
            {"object", NoteWords::object},
            {"project", NoteWords::project},
            {"date", NoteWords::date},
            {"program", NoteWords::program},
            {"unnamedProject", NoteWords::unnamedProject},
            {"inputsHeading", NoteWords::inputsHeading},
            {"quantity", NoteWords::quantity},
            {"symbol", NoteWords::symbol},
            {"value", NoteWords::value},
            {"unit", NoteWords::unit},
            {"resultsHeading", NoteWords::resultsHeading},
            {"arrowExplained", NoteWords::arrowExplained},
            {"remarksHeading", NoteWords::remarksHeading},
        };
        for (const auto& [key, word] : kWords)
            words.set(key, text(word));
        result.set("words", words);
    } catch (const std::exception& error) {
        result.set("error", errorText(error));
    }
    return result;
}

// The note of the project the page holds, in the note's own symbols.
val calculationNote(const std::string& separator)
{
    return noteOf(g_data, separatorOf(separator), NoteSymbols::Own);
}

// Records what an open sets, in the order it sets it, for the page to apply.
class PageOpenTarget : public ProjectOpenTarget {
public:
    explicit PageOpenTarget(val& steps) : m_steps(steps) {}

    void setRiserButton(bool checked) override { push("RadioButton1", val(checked)); }
    void setSectionButton(bool checked) override { push("RadioButton2", val(checked)); }
    void setEditText(InputField field, const std::string& edit) override { push(ruleFor(field).edit, text(edit)); }

private:
    void push(const char* control, const val& value)
    {
        val step = val::array();
        step.call<void>("push", text(control));
        step.call<void>("push", value);
        m_steps.call<void>("push", step);
    }

    val& m_steps;
};

// Opens the bytes of a project file as the window's open does. The steps are
// what the open set before it ended, an error or not.
val openProject(const std::string& bytes)
{
    val result = val::object();
    val steps = val::array();
    result.set("steps", steps);
    try {
        platform::putMemoryFile(kOpenPath, bytes);
        PageOpenTarget target(steps);
        OpenProjectFile(kOpenPath, g_data, target);
    } catch (const std::exception& error) {
        result.set("error", errorText(error));
    }
    platform::removeFile(kOpenPath);
    return result;
}

// The bytes the window's save writes for the project, as a Uint8Array.
val saveProject()
{
    val result = val::object();
    try {
        SaveProjectFile(kSavePath, g_data);
        std::string bytes;
        platform::takeMemoryFile(kSavePath, bytes);
        // A new array from a view copies the bytes out of the module's memory.
        result.set("bytes", val::global("Uint8Array")
                                .new_(emscripten::typed_memory_view(
                                    bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data()))));
    } catch (const std::exception& error) {
        result.set("error", errorText(error));
    }
    return result;
}

val textArray(const std::vector<std::string>& texts)
{
    val array = val::array();
    for (const std::string& entry : texts)
        array.call<void>("push", text(entry));
    return array;
}

val intArray(const std::vector<int>& numbers)
{
    val array = val::array();
    for (int number : numbers)
        array.call<void>("push", number);
    return array;
}

// An object's album from project files the user picked or dropped ([{name,
// bytes}]): each opened, checked and computed as zorvik-cli album does, in the
// natural order of their labels as the desktop lists a folder; the summary's
// rows and totals; each sheet's texts and, when asked, each note in the
// sheets' symbols. The sheet numbers come from numberAlbum once the page knows
// how many pages its summary and notes take.
val makeAlbum(const val& files, const std::string& separator, bool withNotes)
{
    const char decimal = separatorOf(separator);
    const auto count = files["length"].as<std::size_t>();
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i)
        names[i] = files[i]["name"].as<std::string>();
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) {
        return NaturalLess(ProjectLabel(names[a]), ProjectLabel(names[b]));
    });

    g_album.clear();
    for (std::size_t i : order) {
        platform::putMemoryFile(kAlbumPath, files[i]["bytes"].as<std::string>());
        AlbumProject project = LoadAlbumProject(kAlbumPath);
        platform::removeFile(kAlbumPath);
        project.label = ProjectLabel(names[i]);
        g_album.push_back(std::move(project));
    }
    g_albumRows = AlbumSummaryRows(g_album, decimal);

    val projects = val::array();
    for (std::size_t i = 0; i < g_album.size(); ++i) {
        const AlbumSummaryRow& row = g_albumRows[i];
        val entry = val::object();
        entry.set("fileName", text(names[order[i]]));
        entry.set("label", text(row.label));
        entry.set("number", row.number);
        entry.set("computed", g_album[i].computed);
        entry.set("kind", text(row.kind));
        entry.set("inputs", textArray(row.inputs));
        val results = val::array();
        for (const AlbumValue& value : row.results) {
            val result = val::object();
            result.set("symbol", text(value.symbol));
            result.set("text", text(value.text));
            results.call<void>("push", result);
        }
        entry.set("results", results);
        entry.set("hasSheet", row.hasSheet);
        entry.set("remark", text(row.remark));
        entry.set("sheet", row.hasSheet ? sheetOf(g_album[i].data, decimal) : val::null());
        entry.set("note",
                  row.hasSheet && withNotes ? noteOf(g_album[i].data, decimal, NoteSymbols::Sheet) : val::null());
        projects.call<void>("push", entry);
    }
    val album = val::object();
    album.set("projects", projects);
    album.set("inputHeads", textArray(AlbumInputHeads()));
    album.set("totals", textArray(AlbumSummaryTotals(g_album, decimal)));
    if (g_album.empty())
        album.set("error", text(kNoAlbumFiles));
    else if (std::none_of(g_album.begin(), g_album.end(), [](const AlbumProject& p) { return p.computed; }))
        album.set("error", text(kNoAlbumProject));
    return album;
}

// The album's sheet numbers, the summary's pages first, then each sheet and its
// note's pages (notePages: one count per project, 0 without a note).
val numberAlbum(int summaryPages, const val& notePages)
{
    std::vector<int> pages(g_albumRows.size(), 0);
    for (std::size_t i = 0; i < pages.size() && i < notePages["length"].as<std::size_t>(); ++i)
        pages[i] = notePages[i].as<int>();
    const AlbumNumbering numbering = NumberAlbum(summaryPages, g_albumRows, pages);
    val result = val::object();
    result.set("firstSheet", intArray(numbering.firstSheet));
    result.set("sheetCount", numbering.sheetCount);
    return result;
}

} // namespace

EMSCRIPTEN_BINDINGS(zorvik_core)
{
    emscripten::function("fieldRules", &fieldRules);
    emscripten::function("setMode", &setMode);
    emscripten::function("checkSystemPage", &checkSystemPage);
    emscripten::function("checkSectionPage", &checkSectionPage);
    emscripten::function("sheetFile", &sheetFile);
    emscripten::function("composeSheet", &composeSheet);
    emscripten::function("calculationNote", &calculationNote);
    emscripten::function("openProject", &openProject);
    emscripten::function("saveProject", &saveProject);
    emscripten::function("makeAlbum", &makeAlbum);
    emscripten::function("numberAlbum", &numberAlbum);
}

} // namespace zorvik
