#pragma once

#include "Calculation.h"
#include "ProjectData.h"

#include <string>
#include <vector>

namespace zorvik {

// What a calculation note says, as text. It is written here, beside the
// calculation, so that every number in it is the calculation's own; the sheet
// layer only lays it out on pages.

// One input as the note lists it.
struct NoteInput {
    std::string caption; // as beside its edit: "Высота этажа"
    std::string symbol;  // "H"
    std::string value;   // as the sheet writes it: "3"
    std::string unit;    // "м", or empty
};

// One result in the order of the calculation.
struct NoteResult {
    const char* name;        // its field: "SpanElongation"
    std::string title;       // "Удлинение пролёта"
    std::string formula;     // "ΔL = l × α × (tт − tм)"
    std::string substituted; // "6.67 × 0.15 × (70 − 15)"
    std::string uncut;       // the value before the cut: "55.0275"
    std::string stored;      // the value as stored and shown on the sheet: "55"
    std::string unit;        // "мм"
    Cut cut;
};

struct CalculationNote {
    // "стояк однотрубной системы отопления", "участок трубопровода с 3 компенсаторами"
    std::string object;
    std::vector<NoteInput> inputs;
    std::vector<NoteResult> results;
    // What the reader needs to follow the digits: the arithmetic and the cuts,
    // then the method's constants.
    std::vector<std::string> remarks;
};

// Whose symbols the note writes. Its own tell every quantity of the calculation
// apart; a note bound after its sheet in an album calls each result the sheets
// show as the sheets and the album's summary do ("B", "Lк П"), so that the
// reader finds the same value under the same name on both.
enum class NoteSymbols { Own, Sheet };

// The words every layout of a note puts around its content, in its order: the
// desktop's pages and the web page's note write the same ones.
struct NoteWords {
    static constexpr const char* title = "Расчётная записка";
    static constexpr const char* object = "Объект:";
    static constexpr const char* project = "Проект:";
    static constexpr const char* date = "Дата:";
    static constexpr const char* program = "Программа:";
    // The project's name when it was never saved or opened.
    static constexpr const char* unnamedProject = "без имени";
    static constexpr const char* inputsHeading = "1. Исходные данные";
    static constexpr const char* quantity = "Величина";
    static constexpr const char* symbol = "Обозначение";
    static constexpr const char* value = "Значение";
    static constexpr const char* unit = "Ед. изм.";
    static constexpr const char* resultsHeading = "2. Расчёт";
    static constexpr const char* arrowExplained = "После стрелки — значение, записанное на лист результатов.";
    static constexpr const char* remarksHeading = "3. Примечания";
};

// What became of a value before it went on the sheet: "дробная часть отброшена".
const char* CutRemark(Cut cut);

// Computes the results of a copy of `data` as ComputeResults does and writes the
// note, numbers with `separator`. Raises what ComputeResults raises.
CalculationNote MakeCalculationNote(const ProjectData& data, char separator, NoteSymbols symbols = NoteSymbols::Own);

} // namespace zorvik
