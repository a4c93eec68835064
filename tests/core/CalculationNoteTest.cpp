/*
 * Checks the calculation note, which writes out the inputs, the formulas with their numbers put
 * in, and the remarks of a project. The first tests compare whole notes for worked examples,
 * flattened to one string per row by inputLines and resultLines. The later ones deal with
 * NoteSymbols::Sheet, the wording used in an album: fixed texts for two examples, then a
 * comparison of both wordings of the same project. That comparison takes its expectations from the
 * sheet templates and from the symbol table in this file, so a change to the symbols has to be
 * made here as well.
 */
#include "CalculationNote.h"
#include "Errors.h"
#include "ProjectInputs.h"
#include "SheetTemplate.h"
#include "WorkedExamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace zorvik {
namespace {

// The base for the section tests; those that need another count or temperature change their own
// copy.
ProjectData sectionExample()
{
    return test::section({.L = 20, .n = 3, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70});
}

ProjectData riserExample(double heaterHeight, double mountTemp, double fluidTemp)
{
    return test::riser(
        {.H = 3, .N = 5, .h = heaterHeight, .alpha = 0.15, .D = 25, .mount = mountTemp, .fluid = fluidTemp});
}

// Each row as one line, so that a difference shows where it is.
std::vector<std::string> inputLines(const CalculationNote& note)
{
    std::vector<std::string> lines;
    // A quantity without a unit leaves its line ending in a bar and a space, and the expected
    // strings must keep that space.
    for (const NoteInput& in : note.inputs)
        lines.push_back(in.caption + " | " + in.symbol + " | " + in.value + " | " + in.unit);
    return lines;
}

std::vector<std::string> resultLines(const CalculationNote& note)
{
    std::vector<std::string> lines;
    // `uncut` is the value as calculated and `stored` the one kept, which the following formulas
    // work with; the arrow marks the step between them.
    for (const NoteResult& r : note.results)
        lines.push_back(std::string(r.name) + " | " + r.title + " | " + r.formula + " = " + r.substituted + " = " +
                        r.uncut + " → " + r.stored + " " + r.unit);
    return lines;
}

TEST(CalculationNote, SectionExampleWithTheSheetsSeparator)
{
    const CalculationNote note = MakeCalculationNote(sectionExample(), ',');
    EXPECT_EQ(note.object, "участок трубопровода с 3 компенсаторами");
    // Captions, symbols and order are all part of the comparison, so moving an input row in the
    // note breaks this test.
    EXPECT_EQ(inputLines(note), (std::vector<std::string>{
                                    "Длина компенсируемого участка | L | 20 | м",
                                    "Число компенсаторов | n | 3 | ",
                                    "Коэффициент линейного расширения | α | 0,15 | мм/м°C",
                                    "Наружный диаметр трубопровода | D | 32 | мм",
                                    "Температура воздуха при монтаже | tм | 15 | °C",
                                    "Рабочая температура теплоносителя | tт | 70 | °C",
                                }));
    // Each step goes on from the stored value of the one before. The span is 6,67 rather than
    // 6,6667, which is why its elongation comes to 55,0275 and not 55. Millimetres are cut, not
    // rounded: 444,9719 becomes 444.
    EXPECT_EQ(
        resultLines(note),
        (std::vector<std::string>{
            "SpanLength | Длина пролёта между компенсаторами | l = L / n = 20 / 3 = 6,6667 → 6,67 м",
            "SpanElongation | Удлинение пролёта | ΔL = l × α × (tт − tм) = 6,67 × 0,15 × (70 − 15) = 55,0275 → 55 мм",
            "SpanHalfArm | Длина плеча компенсатора для половины удлинения | Lк′ = √(D × ΔL / 2) × 15 = "
            "√(32 × 55 / 2) × 15 = 444,9719 → 444 мм",
            "ElongationWithMargin | Удлинение с запасом 150 мм | ΔLз = 150 + ΔL = 150 + 55 = 205 → 205 мм",
            "SpanArm | Длина плеча компенсатора | Lк = √(D × ΔL) × 15 = √(32 × 55) × 15 = 629,2853 → 629 мм",
        }));
    // A fatal check, because the lines below index into the remarks.
    ASSERT_EQ(note.remarks.size(), 3u);
    // Looks for a fragment only, so the rest of this remark can be reworded freely.
    EXPECT_NE(note.remarks[0].find("0,15 лежит чуть ниже 0,15"), std::string::npos);
    EXPECT_EQ(note.remarks[1], "15 — постоянная метода в формуле длины плеча компенсатора.");
}

// 0.15 is stored a little below 0.15, so the products fall just short of 15 and
// 30; the note shows that, not a rounded 15.0000 or 30.0000.
TEST(CalculationNote, ThirdRiserExampleShowsWhyTheElongationsAreFourteenAndTwentyNine)
{
    // A heater of 1 m leaves 2 m free of the 3 m floor, so the half span is exactly 1 m and the
    // temperature difference 100; α is the only factor that is not exact.
    const CalculationNote note = MakeCalculationNote(riserExample(1, 0, 100), '.');
    EXPECT_EQ(note.object, "стояк однотрубной системы отопления");
    EXPECT_EQ(inputLines(note), (std::vector<std::string>{
                                    "Высота этажа | H | 3 | м",
                                    "Количество этажей | N | 5 | ",
                                    "Высота отопительного прибора | h | 1 | м",
                                    "Коэффициент линейного расширения | α | 0.15 | мм/м°C",
                                    "Наружный диаметр трубопровода | D | 25 | мм",
                                    "Температура воздуха при монтаже | tм | 0 | °C",
                                    "Рабочая температура теплоносителя | tт | 100 | °C",
                                }));
    // The cut decides the arms: 14 gives √(25 × 14) × 15 = 280.6, while 15 would give 290.5. These
    // two elongations are therefore printed with far more than the usual four decimals, enough to
    // show that they lie below the whole number.
    EXPECT_EQ(
        resultLines(note),
        (std::vector<std::string>{
            "PieceCount | Количество по стояку | K = 2 × N − 1 = 2 × 5 − 1 = 9 → 9 шт",
            "HalfSpanElongation | Удлинение половины свободной длины стояка на этаже | ΔL₁ = (H − h) / 2 × α × "
            "(tт − tм) = (3 − 1) / 2 × 0.15 × (100 − 0) = 14.9999999999999994… → 14 мм",
            "HalfSpanArm | Длина плеча компенсатора для половины длины | Lк₁ = √(D × ΔL₁) × 15 = √(25 × 14) × 15 "
            "= 280.6243 → 280 мм",
            "FullSpanElongation | Удлинение свободной длины стояка на этаже | ΔL₂ = (H − h) × α × (tт − tм) = "
            "(3 − 1) × 0.15 × (100 − 0) = 29.999999999999998… → 29 мм",
            "FullSpanArm | Длина плеча компенсатора для всей длины | Lк₂ = √(D × ΔL₂) × 15 = √(25 × 29) × 15 = "
            "403.8874 → 403 мм",
            "HalfSpanLength | Половина свободной длины стояка на этаже | l₁ = (H − h) / 2 = (3 − 1) / 2 = 1 → 1 м",
        }));
    // No margin in a riser's formulas, so no word about it.
    EXPECT_EQ(note.remarks.size(), 2u);
}

// Without brackets the difference would show two minus signs side by side.
TEST(CalculationNote, NegativeNumbersGoInBrackets)
{
    ProjectData d = sectionExample();
    d.MountTemp = -5; // only a project file can bring this past the checks
    const CalculationNote note = MakeCalculationNote(d, '.');
    // Index 1 is the span's elongation, the formula that subtracts the mounting temperature.
    EXPECT_EQ(note.results[1].substituted, "6.67 × 0.15 × (70 − (-5))");
    // In the list of inputs the number stands alone and needs no brackets.
    EXPECT_EQ(note.inputs[4].value, "-5");
}

// A calculation that fails gives no note, with the calculation's own error.
TEST(CalculationNote, FailsAsTheCalculationDoes)
{
    // A fluid colder than the mounting temperature makes the elongation negative, and the arm
    // would need the root of a negative number.
    EXPECT_THROW(MakeCalculationNote(riserExample(0.5, 20, 10), '.'), FloatInvalidOperationError);
    ProjectData d = sectionExample();
    d.CompensatorCount = 0;
    // Switching SectionMode off does not keep the calculation from dividing the length by the zero
    // count.
    d.SectionMode = false;
    EXPECT_THROW(MakeCalculationNote(d, '.'), FloatDivisionByZeroError);
}

struct CountCase {
    // A double, like the count in the project itself, which can also hold a fraction.
    double count;
    const char* object;
};

// Adds nothing to the base; the suite needs a name of its own to be paired with its list of
// counts.
class SectionObjectTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(SectionObjectTest, NamesTheCountInItsCase)
{
    ProjectData d = sectionExample();
    d.CompensatorCount = GetParam().count;
    // The results change with the count too, but only the wording of the object matters here.
    EXPECT_EQ(MakeCalculationNote(d, '.').object, GetParam().object);
}

// The ending follows the last digits: 1 and 21 take the singular, while 11 and 111 end in 11 and
// take the plural like 2. A rule that looked at the last digit alone would fail on 11 and 111.
INSTANTIATE_TEST_SUITE_P(Counts, SectionObjectTest,
                         ::testing::Values(CountCase{1, "участок трубопровода с 1 компенсатором"},
                                           CountCase{2, "участок трубопровода с 2 компенсаторами"},
                                           CountCase{11, "участок трубопровода с 11 компенсаторами"},
                                           CountCase{21, "участок трубопровода с 21 компенсатором"},
                                           CountCase{111, "участок трубопровода с 111 компенсаторами"}));

// In an album the note follows its sheet and calls each value the sheet shows
// as the sheet does; the arithmetic is the same as in the note alone.
struct AlbumWordingCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    ProjectData data;
    // Has to agree with the decimal separator written in `results`.
    char separator;
    // One string for each result, in the layout that resultLines gives.
    std::vector<std::string> results;
};

// GoogleTest finds this through the namespace of the type, so it has to stay beside the struct.
// Without it a failed case would be described by the raw bytes of the struct.
void PrintTo(const AlbumWordingCase& c, std::ostream* os)
{
    *os << c.name;
}

class AlbumWordingTest : public ::testing::TestWithParam<AlbumWordingCase> {};

TEST_P(AlbumWordingTest, WritesTheSheetsSymbols)
{
    // The third argument selects the album's wording; the calls above leave it out and get the
    // note's own.
    const CalculationNote note = MakeCalculationNote(GetParam().data, GetParam().separator, NoteSymbols::Sheet);
    EXPECT_EQ(resultLines(note), GetParam().results);
}

// The numbers repeat those of the two full examples above. Titles and symbols change only for
// values a sheet shows: Lк′ becomes Lк П and K becomes плеч, while ΔL₁ and ΔL₂ stay. A new symbol
// also appears inside the later formulas that use it, as Δl does in the arms.
INSTANTIATE_TEST_SUITE_P(
    Examples, AlbumWordingTest,
    ::testing::Values(
        AlbumWordingCase{"SectionExample",
                         sectionExample(),
                         ',',
                         {
                             "SpanLength | Пролёт между неподвижными опорами | l = L / n = 20 / 3 = 6,6667 → 6,67 м",
                             "SpanElongation | Удлинение пролёта | Δl = l × α × (tт − tм) = "
                             "6,67 × 0,15 × (70 − 15) = 55,0275 → 55 мм",
                             "SpanHalfArm | Вылет П-образного компенсатора | Lк П = √(D × Δl / 2) × 15 = "
                             "√(32 × 55 / 2) × 15 = 444,9719 → 444 мм",
                             "ElongationWithMargin | Ширина П-образного компенсатора: удлинение пролёта с запасом 150 "
                             "мм | B = 150 + Δl = 150 + 55 = 205 → 205 мм",
                             "SpanArm | Компенсирующее плечо Г-образного участка | Lк Г = √(D × Δl) × 15 = √(32 × 55) "
                             "× 15 = 629,2853 → 629 мм",
                         }},
        AlbumWordingCase{
            "ThirdRiserExample",
            riserExample(1, 0, 100),
            '.',
            {
                "PieceCount | Количество компенсирующих плеч на стояке | плеч = 2 × N − 1 = 2 × 5 − 1 = 9 → 9 шт",
                "HalfSpanElongation | Удлинение половины свободной длины стояка на этаже | ΔL₁ = (H − h) / 2 × α × "
                "(tт − tм) = (3 − 1) / 2 × 0.15 × (100 − 0) = 14.9999999999999994… → 14 мм",
                "HalfSpanArm | Компенсирующее плечо при опоре посередине свободной длины | Lк (l/2) = √(D × ΔL₁) × 15 "
                "= "
                "√(25 × 14) × 15 = 280.6243 → 280 мм",
                "FullSpanElongation | Удлинение свободной длины стояка на этаже | ΔL₂ = (H − h) × α × (tт − tм) = "
                "(3 − 1) × 0.15 × (100 − 0) = 29.999999999999998… → 29 мм",
                "FullSpanArm | Компенсирующее плечо на всю свободную длину стояка | Lк (H − h) = √(D × ΔL₂) × 15 = "
                "√(25 × 29) × 15 = 403.8874 → 403 мм",
                "HalfSpanLength | Половина свободной длины стояка на этаже | l/2 = (H − h) / 2 = (3 − 1) / 2 = 1 → 1 м",
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// The symbol of each result on the sheets and in the album's summary, written
// out here so that a slip in the shared table shows.
const std::map<std::string, std::string> kSheetSymbols = {
    {"FullSpanArm", "Lк (H − h)"}, {"HalfSpanArm", "Lк (l/2)"}, {"HalfSpanLength", "l/2"},
    {"PieceCount", "плеч"},        {"SpanLength", "l"},         {"SpanElongation", "Δl"},
    {"ElongationWithMargin", "B"}, {"SpanHalfArm", "Lк П"},     {"SpanArm", "Lк Г"},
};

// Whether a sheet of the project's kind writes the result: the one-floor riser's
// sheet has no l/2, but the note still calls that value as the album's other
// sheets and notes do.
bool sheetsShow(const ProjectData& data, const char* name)
{
    // The kind alone selects the templates. Asking the project's own sheet instead would miss l/2
    // for a riser of one floor.
    const SheetKind kind = data.RiserMode ? SheetKind::Riser : SheetKind::Section;
    for (const SheetTemplate& sheet : SheetTemplates()) {
        if (sheet.kind == kind && std::any_of(sheet.rows.begin(), sheet.rows.end(),
                                              [&](const SheetRow& row) { return SheetValueName(row.value) == name; }))
            return true;
    }
    return false;
}

std::string symbolOf(const NoteResult& result)
{
    // Takes the text before the first equals sign: "Lк (H − h) = √(D × ΔL₂) × 15" gives "Lк (H −
    // h)". The spaces belong to the search, and a formula without the sign would come back whole.
    return result.formula.substr(0, result.formula.find(" = "));
}

// Holds no expected texts, since its tests compare two notes made from the same data.
struct WordingCase {
    const char* name;
    ProjectData data;
    char separator;
};

// Serves the same purpose as the one for AlbumWordingCase; GoogleTest needs an overload for each
// type of parameter.
void PrintTo(const WordingCase& c, std::ostream* os)
{
    *os << c.name;
}

class NoteWordingTest : public ::testing::TestWithParam<WordingCase> {};

TEST_P(NoteWordingTest, AlbumWordingCallsWhatTheSheetShowsAsTheSheetDoes)
{
    const ProjectData& data = GetParam().data;
    // The check also protects the loop below, which reads through the pointer.
    ASSERT_NE(ChooseSheetTemplate(data), nullptr); // the album makes notes only for projects with a sheet
    const CalculationNote own = MakeCalculationNote(data, GetParam().separator);
    const CalculationNote album = MakeCalculationNote(data, GetParam().separator, NoteSymbols::Sheet);
    // The two lists are walked by one index further down, so different lengths must end the test
    // here.
    ASSERT_EQ(album.results.size(), own.results.size());
    for (const SheetRow& row : ChooseSheetTemplate(data)->rows) {
        const std::string_view name = SheetValueName(row.value);
        // The rows of a sheet hold inputs as well as results; names missing from the table are
        // passed over.
        if (kSheetSymbols.count(std::string(name)) != 0) {
            EXPECT_TRUE(std::any_of(album.results.begin(), album.results.end(),
                                    [&](const NoteResult& r) { return r.name == name; }))
                << name << " is on the sheet but not in the note";
        }
    }
    // The loop above asks whether the sheet's results are in the note; this one goes the other way
    // and checks the symbol of each result in the note.
    for (std::size_t i = 0; i < own.results.size(); ++i) {
        const NoteResult& o = own.results[i];
        const NoteResult& a = album.results[i];
        // Adds the result's name to the message of a failure inside the loop, which would
        // otherwise show only two symbols.
        SCOPED_TRACE(o.name);
        // A result no sheet of the kind shows must keep the note's own symbol. One that is shown
        // but absent from kSheetSymbols makes `at` throw and the test fail, so a new result on a
        // sheet needs its entry there.
        EXPECT_EQ(symbolOf(a), sheetsShow(data, o.name) ? kSheetSymbols.at(o.name) : symbolOf(o));
    }
}

// Title and formula are left out of this comparison, because they are what the album's wording may
// change.
TEST_P(NoteWordingTest, AlbumWordingKeepsEveryNumber)
{
    const CalculationNote own = MakeCalculationNote(GetParam().data, GetParam().separator);
    const CalculationNote album = MakeCalculationNote(GetParam().data, GetParam().separator, NoteSymbols::Sheet);
    EXPECT_EQ(album.object, own.object);
    EXPECT_EQ(inputLines(album), inputLines(own));
    EXPECT_EQ(album.remarks, own.remarks);
    ASSERT_EQ(album.results.size(), own.results.size());
    for (std::size_t i = 0; i < own.results.size(); ++i) {
        const NoteResult& o = own.results[i];
        const NoteResult& a = album.results[i];
        SCOPED_TRACE(o.name);
        // The names are C strings, so they are compared by their characters and not by address.
        EXPECT_STREQ(a.name, o.name);
        EXPECT_EQ(a.substituted, o.substituted);
        EXPECT_EQ(a.uncut, o.uncut);
        EXPECT_EQ(a.stored, o.stored);
        EXPECT_EQ(a.unit, o.unit);
        EXPECT_EQ(a.cut, o.cut);
    }
}

// Each project here needs a sheet template, or the first of the two tests stops at once. The riser
// of one floor is the case where the project's sheet lacks l/2 but the album's note must still use
// that symbol. The section with one compensator has a span equal to its whole length, 7.5 / 1 =
// 7.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, NoteWordingTest,
    ::testing::Values(
        WordingCase{"ShippedRiser", test::riserExample(), ','},
        WordingCase{"ThirdRiserExample", riserExample(1, 0, 100), '.'},
        WordingCase{"OneFloorRiser",
                    test::riser({.H = 3, .N = 1, .h = 0.5, .alpha = 0.15, .D = 20, .mount = 10, .fluid = 90}), '.'},
        WordingCase{"SectionExample", sectionExample(), ','},
        WordingCase{"OneCompensatorSection",
                    test::section({.L = 7.5, .n = 1, .alpha = 0.012, .D = 57, .mount = 5, .fluid = 130}), '.'}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zorvik
