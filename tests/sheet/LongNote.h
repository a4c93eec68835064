#pragma once

// A calculation note of as many results as a test wants, for its pages.

#include "CalculationNote.h"
#include "NotePages.h"
#include "SheetTestSupport.h"

#include <QDate>

#include <string>

namespace zorvik::test {

// The note of a section with `results` copies of its first result, each with
// the formula made `formulaWords` words longer.
inline CalculationNote longNote(int results, int formulaWords)
{
    CalculationNote note = MakeCalculationNote(sectionProject(3), '.');
    const NoteResult model = note.results.front();
    note.results.clear();
    for (int i = 0; i < results; ++i) {
        NoteResult result = model;
        result.title = "Результат номер " + std::to_string(i + 1);
        for (int w = 0; w < formulaWords; ++w)
            result.formula += " + ΔL₁";
        note.results.push_back(result);
    }
    return note;
}

inline const NoteHeading kNoteHeading{QStringLiteral("section.zv"), QDate(2026, 12, 16)};

} // namespace zorvik::test
