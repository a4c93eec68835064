/*
 * Writes a calculation note as text: the object, the inputs, each result with its formula and
 * numbers, and the closing remarks. MakeCalculationNote computes a copy of the project with a
 * trace, and the trace then decides which results appear and in what order. The constant tables
 * supply symbols, titles, formulas and units. The field name is the only key that ties trace,
 * tables and ProjectData together, and the lookups compare it as text, so a new or renamed result
 * has to be changed in each of them alike.
 */
#include "CalculationNote.h"

#include "Checks.h"
#include "NumberText.h"
#include "SheetSymbols.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace zorvik {

namespace {

// Each quantity's symbol in the formulas.
struct Symbol {
    std::string_view name;
    const char* symbol;
};

// Holds the nine inputs and the eleven results of both branches. The size is written out, so it
// has to grow with a new entry.
constexpr std::array<Symbol, 20> kSymbols = {{
    {"SectionLength", "L"},
    {"ExpansionCoef", "α"},
    {"OuterDiameter", "D"},
    {"MountTemp", "tм"},
    {"FluidTemp", "tт"},
    {"CompensatorCount", "n"},
    {"FloorHeight", "H"},
    {"FloorCount", "N"},
    {"HeaterHeight", "h"},
    {"PieceCount", "K"},
    {"HalfSpanElongation", "ΔL₁"},
    {"HalfSpanArm", "Lк₁"},
    {"FullSpanElongation", "ΔL₂"},
    {"FullSpanArm", "Lк₂"},
    {"HalfSpanLength", "l₁"},
    {"SpanLength", "l"},
    {"SpanElongation", "ΔL"},
    {"SpanHalfArm", "Lк′"},
    {"ElongationWithMargin", "ΔLз"},
    {"SpanArm", "Lк"},
}};

// Each result's formula as the calculation evaluates it, left to right, with its
// operands named in braces; the same text gives the formula in symbols and with
// the numbers put in.
struct ResultFormula {
    std::string_view name;
    const char* title;
    // UTF-8 text in which each pair of braces holds a field name known to both symbolOf and
    // valueOf.
    const char* formula;
    const char* unit;
};

// These texts are kept in step with computeRiser and computeSection by hand. The values in the
// note come from the trace and not from evaluating the text, so a formula changed in the
// calculation alone would leave the note printing one that does not lead to its number.
constexpr std::array<ResultFormula, 11> kFormulas = {{
    {"PieceCount", "Количество по стояку", "2 × {FloorCount} − 1", "шт"},
    {"HalfSpanElongation", "Удлинение половины свободной длины стояка на этаже",
     "({FloorHeight} − {HeaterHeight}) / 2 × {ExpansionCoef} × ({FluidTemp} − {MountTemp})", "мм"},
    {"HalfSpanArm", "Длина плеча компенсатора для половины длины", "√({OuterDiameter} × {HalfSpanElongation}) × 15",
     "мм"},
    {"FullSpanElongation", "Удлинение свободной длины стояка на этаже",
     "({FloorHeight} − {HeaterHeight}) × {ExpansionCoef} × ({FluidTemp} − {MountTemp})", "мм"},
    {"FullSpanArm", "Длина плеча компенсатора для всей длины", "√({OuterDiameter} × {FullSpanElongation}) × 15", "мм"},
    {"HalfSpanLength", "Половина свободной длины стояка на этаже", "({FloorHeight} − {HeaterHeight}) / 2", "м"},
    {"SpanLength", "Длина пролёта между компенсаторами", "{SectionLength} / {CompensatorCount}", "м"},
    {"SpanElongation", "Удлинение пролёта", "{SpanLength} × {ExpansionCoef} × ({FluidTemp} − {MountTemp})", "мм"},
    {"SpanHalfArm", "Длина плеча компенсатора для половины удлинения", "√({OuterDiameter} × {SpanElongation} / 2) × 15",
     "мм"},
    {"ElongationWithMargin", "Удлинение с запасом 150 мм", "150 + {SpanElongation}", "мм"},
    {"SpanArm", "Длина плеча компенсатора", "√({OuterDiameter} × {SpanElongation}) × 15", "мм"},
}};

// The titles the sheets word otherwise, in the words of their keys and notes:
// the riser's count by what it counts, each arm by where it lies, B as the
// U-loop's width.
struct SheetTitle {
    std::string_view name;
    const char* title;
};

// Results missing here, such as SpanElongation, keep their title from kFormulas in both modes.
constexpr std::array<SheetTitle, 7> kSheetTitles = {{
    {"PieceCount", "Количество компенсирующих плеч на стояке"},
    {"HalfSpanArm", "Компенсирующее плечо при опоре посередине свободной длины"},
    {"FullSpanArm", "Компенсирующее плечо на всю свободную длину стояка"},
    {"SpanLength", "Пролёт между неподвижными опорами"},
    {"SpanHalfArm", "Вылет П-образного компенсатора"},
    {"ElongationWithMargin", "Ширина П-образного компенсатора: удлинение пролёта с запасом 150 мм"},
    {"SpanArm", "Компенсирующее плечо Г-образного участка"},
}};

// The inputs each kind of object is computed from, in the order the note lists them.
constexpr std::array<InputField, 7> kRiserInputs = {
    InputField::FloorHeight,   InputField::FloorCount, InputField::HeaterHeight, InputField::ExpansionCoef,
    InputField::OuterDiameter, InputField::MountTemp,  InputField::FluidTemp};
constexpr std::array<InputField, 6> kSectionInputs = {InputField::SectionLength, InputField::CompensatorCount,
                                                      InputField::ExpansionCoef, InputField::OuterDiameter,
                                                      InputField::MountTemp,     InputField::FluidTemp};

// The note's own symbol. An unknown name gives "?" and not null, because callers build a
// std::string from the result.
const char* symbolOf(std::string_view name)
{
    for (const Symbol& s : kSymbols)
        if (s.name == name)
            return s.symbol;
    return "?";
}

// The symbol the note writes for `name`: the sheets' where they show the value,
// else the note's own.
const char* symbolOf(std::string_view name, bool riser, NoteSymbols symbols)
{
    if (symbols == NoteSymbols::Sheet) {
        // Null means that this table has no symbol for the name, which sends the lookup on to the
        // note's own symbols.
        const auto sheetSymbol = [&](const auto& table) -> const char* {
            for (const SheetSymbol& s : table)
                if (s.name == name)
                    return s.symbol;
            return nullptr;
        };
        // Only the table of the branch being computed is searched, so the other kind of object's
        // symbols cannot get into the note.
        if (const char* s = riser ? sheetSymbol(kRiserSheetSymbols) : sheetSymbol(kSectionSheetSymbols))
            return s;
    }
    return symbolOf(name);
}

const char* titleOf(const ResultFormula& f, NoteSymbols symbols)
{
    if (symbols == NoteSymbols::Sheet)
        for (const SheetTitle& t : kSheetTitles)
            if (t.name == f.name)
                return t.title;
    return f.title;
}

// Finds a quantity among the inputs first, then among the results of either branch. A result comes
// back as it was stored, already cut, which is also what the later formulas of the calculation
// read.
double valueOf(const ProjectData& data, std::string_view name)
{
    for (const FieldRule& rule : kFieldRules)
        if (rule.name == name)
            return data.input(rule.field);
    for (const ResultField& r : kRiserResults)
        if (r.name == name)
            return data.*r.member;
    for (const ResultField& r : kSectionResults)
        if (r.name == name)
            return data.*r.member;
    // Reached only by a name in no table; the formula would then show 0 for it, so names in braces
    // must match exactly.
    return 0;
}

// A number put into a formula: as the sheet writes it, in brackets when negative.
std::string operand(double value, char separator)
{
    const std::string text = FormatNumber(value, separator);
    // The brackets keep two signs from meeting: 70 and -5 give "70 − (-5)". Calling front() relies
    // on FormatNumber never returning an empty text.
    return text.front() == '-' ? "(" + text + ")" : text;
}

// The formula with each {name} replaced by what `replace` gives for it.
template <typename Replace>
std::string render(std::string_view formula, Replace replace)
{
    std::string out;
    for (std::size_t i = 0; i < formula.size();) {
        // Text outside braces is copied byte by byte. That keeps the Cyrillic and the signs whole,
        // since no byte of a multi-byte UTF-8 character equals a brace.
        if (formula[i] != '{') {
            out += formula[i++];
            continue;
        }
        // Every opening brace needs its closing one: with none found, end + 1 would wrap to 0 and
        // the loop would start over.
        const std::size_t end = formula.find('}', i);
        out += replace(formula.substr(i + 1, end - i - 1));
        i = end + 1;
    }
    return out;
}

const ResultFormula& formulaOf(std::string_view name)
{
    for (const ResultFormula& f : kFormulas)
        if (f.name == name)
            return f;
    // A reference has to be returned, so an unmatched name would get PieceCount's entry; every
    // name the trace can hold must therefore be in kFormulas.
    return kFormulas.front();
}

// "Высота этажа, м" gives the caption and the unit; a label without a unit
// (a question, or a count) gives way to the field's caption.
NoteInput describeInput(const FieldRule& rule, double value, char separator)
{
    const std::string_view label = rule.label;
    // The last ", " is taken, so an earlier comma would stay in the caption. The unit starts two
    // bytes on, past the comma and the space.
    const std::size_t comma = label.rfind(", ");
    NoteInput input;
    // Inputs are listed under the note's own symbols whichever set the caller chose.
    input.symbol = symbolOf(rule.name);
    input.value = FormatNumber(value, separator);
    if (comma == std::string_view::npos) {
        input.caption = rule.caption;
    } else {
        input.caption = std::string(label.substr(0, comma));
        input.unit = std::string(label.substr(comma + 2));
    }
    return input;
}

// "с 1 компенсатором", "с 3 компенсаторами", "с 21 компенсатором".
std::string sectionObject(double count, char separator)
{
    // The Russian singular goes with numbers ending in 1 except those ending in 11: 1, 21 and 101
    // take it, 11 and 111 do not. The count is a double, hence fmod.
    const bool one = std::fmod(count, 10) == 1 && std::fmod(count, 100) != 11;
    return "участок трубопровода с " + FormatNumber(count, separator) + (one ? " компенсатором" : " компенсаторами");
}

} // namespace

const char* CutRemark(Cut cut)
{
    // Whatever is not Truncated is described as rounded, so a third kind of cut would need its own
    // branch here.
    return cut == Cut::Truncated ? "дробная часть отброшена" : "округлено до сотых";
}

CalculationNote MakeCalculationNote(const ProjectData& data, char separator, NoteSymbols symbols)
{
    // The caller's project stays as it was. An error raised by the calculation leaves before any
    // of the note is built, so a caller never gets half a note.
    ProjectData computed = data;
    ResultTrace trace;
    ComputeResults(computed, trace);

    CalculationNote note;
    note.object = computed.RiserMode ? "стояк однотрубной системы отопления"
                                     : sectionObject(computed.CompensatorCount, separator);
    // Generic because the two input lists are arrays of different sizes.
    const auto addInputs = [&](const auto& fields) {
        for (const InputField field : fields)
            note.inputs.push_back(describeInput(ruleFor(field), computed.input(field), separator));
    };
    if (computed.RiserMode)
        addInputs(kRiserInputs);
    else
        addInputs(kSectionInputs);

    // Operands are read after the whole calculation has run, which is sound because each result is
    // stored once and not changed later. With a 20 m section and 3 compensators, 20 / 3 is stored
    // as 6.67; the elongation line then shows 6.67 × 0.15 × (70 − 15), which is 55.0275, stored as
    // 55.
    for (const TracedResult& step : trace) {
        const ResultFormula& f = formulaOf(step.name);
        const auto symbol = [&](std::string_view name) {
            return std::string(symbolOf(name, computed.RiserMode, symbols));
        };
        // Filled by position: the four empty places are formula, substituted, uncut and stored,
        // set below. Reordering NoteResult's members would shift the texts.
        NoteResult result{step.name, titleOf(f, symbols), {}, {}, {}, {}, f.unit, step.cut};
        result.formula = symbol(step.name) + " = " + render(f.formula, symbol);
        result.substituted =
            render(f.formula, [&](std::string_view name) { return operand(valueOf(computed, name), separator); });
        // The stored value and the kind of cut go along because the number of digits shown has to
        // explain how the one became the other.
        result.uncut = FormatUncut(step.uncut, step.stored, step.cut == Cut::Truncated, separator);
        result.stored = FormatNumber(step.stored, separator);
        note.results.push_back(std::move(result));
    }

    // Formatted and not typed into the sentence, so that it carries the same decimal separator as
    // the other numbers.
    const std::string fifteenHundredths = FormatNumber(0.15, separator);
    note.remarks = {
        "Расчёт выполнен в 80-битной двоичной арифметике, в которой десятичные дроби хранятся приближённо: так, " +
            fifteenHundredths + " лежит чуть ниже " + fifteenHundredths +
            ". Удлинения и длины плеч усекаются до целых миллиметров, длины пролётов округляются до сотых метра; "
            "значение до усечения или округления показано с тем числом знаков, которое объясняет результат.",
        "15 — постоянная метода в формуле длины плеча компенсатора.",
    };
    // The constant 150 occurs only in the section branch, while 15 is in the arm formulas of both,
    // so its remark above is unconditional.
    if (!computed.RiserMode)
        note.remarks.push_back("150 мм — запас к удлинению пролёта.");
    return note;
}

} // namespace zorvik
