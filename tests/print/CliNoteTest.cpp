/*
 * Runs zorvik-cli as a child process and checks the calculation note it writes, by turning the PDF
 * back into text and taking that text apart. initTestCase fills one temporary folder with
 * hand-written and generated projects, and it has to come first because later rows name files in
 * it. parseNote reduces a note's text to a table of inputs and a list of steps; these are held
 * against calc's output for the same project, or against figures written out in the rows. The
 * remaining tests compare the note alone with the note behind the sheet, and check that a refused
 * command leaves its output folder untouched and that the help names the command.
 */
#include "CliRun.h"
#include "HostTool.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <utility>

using namespace zorvik::test;

namespace {

// Each input and result as zorvik-cli calc prints it, and the note's names for
// it. Written out here rather than taken from the note's own tables, so that a
// slip in those tables shows.
struct InputName {
    const char* name;
    const char* symbol;
    // Whether a note on a riser, or on a section, must list this input. calc may print an input
    // that the note of that mode leaves out; these two flags say which to expect.
    bool riser;
    bool section;
};

// Looked up by name, so the order of the rows carries no meaning. Seven rows are marked for a
// riser and six for a section, four of them for both; noteShowsWhatCalcPrints checks those two
// totals, so a row added here changes them too.
constexpr InputName kInputs[] = {
    {"SectionLength", "L", false, true}, {"CompensatorCount", "n", false, true}, {"FloorHeight", "H", true, false},
    {"FloorCount", "N", true, false},    {"HeaterHeight", "h", true, false},     {"ExpansionCoef", "α", true, true},
    {"OuterDiameter", "D", true, true},  {"MountTemp", "tм", true, true},        {"FluidTemp", "tт", true, true},
};

// The symbol has to be exactly what stands before the equals sign in the note's formula, and the
// title what follows the step's number in its heading.
struct ResultName {
    const char* name;
    const char* symbol;
    const char* title;
    const char* unit;
};

// Also searched by name. The order the steps must have in the note comes from calc's output, not
// from this table.
constexpr ResultName kResults[] = {
    {"PieceCount", "K", "Количество по стояку", "шт"},
    {"HalfSpanElongation", "ΔL₁", "Удлинение половины свободной длины стояка на этаже", "мм"},
    {"HalfSpanArm", "Lк₁", "Длина плеча компенсатора для половины длины", "мм"},
    {"FullSpanElongation", "ΔL₂", "Удлинение свободной длины стояка на этаже", "мм"},
    {"FullSpanArm", "Lк₂", "Длина плеча компенсатора для всей длины", "мм"},
    {"HalfSpanLength", "l₁", "Половина свободной длины стояка на этаже", "м"},
    {"SpanLength", "l", "Длина пролёта между компенсаторами", "м"},
    {"SpanElongation", "ΔL", "Удлинение пролёта", "мм"},
    {"SpanHalfArm", "Lк′", "Длина плеча компенсатора для половины удлинения", "мм"},
    {"ElongationWithMargin", "ΔLз", "Удлинение с запасом 150 мм", "мм"},
    {"SpanArm", "Lк", "Длина плеча компенсатора", "мм"},
};

// One row of the inputs' table. The unit stays empty for a row that has only three columns.
struct NoteRow {
    QString caption;
    QString value;
    QString unit;
};

// One numbered step, filled in over several lines of text: the heading gives the title, the first
// plain line the formula, and the line with the arrow the rest. A line such as "= 55.0275 → 55 мм"
// gives uncut "55.0275", stored "55" and unit "мм".
struct NoteStep {
    QString title;
    QString formula; // without spaces: pdftotext drops some between narrow glyphs
    QString uncut;
    QString stored;
    QString unit;
};

// The steps keep the order of the page, which the comparison with calc relies on; the inputs are
// found by symbol, so their order on the page is not tested.
struct Note {
    QMap<QString, NoteRow> inputs; // by symbol
    QList<NoteStep> steps;
};

// The note's inputs' table and its results, read from the layout text.
Note parseNote(const QString& text)
{
    // The section being read. Lines in Head and in Remarks match no branch below and are dropped,
    // so a title page or a remark cannot be mistaken for a row or a step.
    enum class Part { Head, Inputs, Steps, Remarks } part = Part::Head;
    // Columns stand at least two spaces apart in the layout text, while the words of a caption are
    // one space apart and stay in one cell.
    const QRegularExpression columns(QStringLiteral("\\s{2,}"));
    const QRegularExpression heading(QStringLiteral("^(\\d+)\\. (.+)$"));
    // The spaces round the arrow are optional, but the unit must be set off by at least one, or it
    // would be read as part of the stored value.
    const QRegularExpression arrow(QStringLiteral("^=\\s*(\\S+)\\s*→\\s*(\\S+)\\s+(\\S+)"));
    // A page number may fall between a step's heading and its formula when the page breaks there;
    // if it were let through it would become the formula.
    const QRegularExpression pageNumber(QStringLiteral("^Лист \\d+ из \\d+$"));
    Note note;
    for (QString line : text.split(u'\n')) {
        // pdftotext marks a page break with a form feed, which ends up before the first line of
        // the next page. The exact comparisons and the patterns anchored at the line's start need
        // it gone.
        line = line.remove(u'\f').trimmed();
        if (line.isEmpty() || pageNumber.match(line).hasMatch())
            continue;
        // The three section titles are compared before the step pattern is tried, because they
        // have the same shape: "3. Примечания" read inside the steps would otherwise be added as a
        // step.
        if (line == QStringLiteral("1. Исходные данные")) {
            part = Part::Inputs;
        } else if (line == QStringLiteral("2. Расчёт")) {
            part = Part::Steps;
        } else if (line == QStringLiteral("3. Примечания")) {
            part = Part::Remarks;
        } else if (part == Part::Inputs) {
            // Cells are caption, symbol, value and perhaps unit. A line with fewer than three,
            // such as the tail of a wrapped caption, is passed over, and so is the table's header
            // row.
            const QStringList cells = line.split(columns);
            if (cells.size() >= 3 && cells[0] != QStringLiteral("Величина"))
                note.inputs.insert(cells[1], {cells[0], cells[2], cells.value(3)});
        } else if (part == Part::Steps) {
            // A heading opens a new step and the lines after it fill the last one in the list. The
            // step's number is matched but not kept.
            if (const auto m = heading.match(line); m.hasMatch()) {
                note.steps.append({m.captured(2), {}, {}, {}, {}});
            } else if (note.steps.isEmpty()) {
                continue; // the line that says what the arrow means
            } else if (const auto a = arrow.match(line); a.hasMatch()) {
                // Tried before the formula, so that a line with the arrow is never stored as one.
                note.steps.last().uncut = a.captured(1);
                note.steps.last().stored = a.captured(2);
                note.steps.last().unit = a.captured(3);
            } else if (note.steps.last().formula.isEmpty()) {
                // Only the first plain line after a heading is kept. Further lines of the same
                // step find the formula already set and are ignored.
                note.steps.last().formula = line.remove(u' ');
            }
        }
    }
    return note;
}

// Finds a step by the left side of its formula. The equals sign belongs to the match: "ΔL" must
// not find "ΔL₁=…" or "ΔLз=…", which begin with the same letters. The pointer leads into the
// note's own list, so the note must outlive it; it is null when no formula fits.
const NoteStep* stepOf(const Note& note, const QString& symbol)
{
    for (const NoteStep& step : note.steps)
        if (step.formula.startsWith(symbol + u'='))
            return &step;
    return nullptr;
}

} // namespace

// zorvik-cli's note command and pdf --note, run as a user runs them; the numbers
// in the note against those calc prints for the same project.
class CliNoteTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before any row is built, so the data functions can use the files and
    // m_generated. The last two projects carry fractional counts, 2500 for 2.5 floors and 1500 for
    // 1.5 compensators, which failuresWriteNothing needs to be refused a sheet.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Projects as the file holds them: the flag, then L, α, D, tм, tт, n, H,
        // N, h, each times a thousand.
        const QMap<QString, QByteArray> projects{
            // The third worked example: H 3, N 5, h 1, α 0.15, D 25, tм 0, tт 100.
            {"third.zv", "TRUE\r\n0\r\n150\r\n25000\r\n0\r\n100000\r\n0\r\n3000\r\n5000\r\n1000\r\n"},
            // The section example a degree too cold: ΔL = 6.67 × 0.15 × (−1), below −1.
            {"cold.zv", "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n14000\r\n3000\r\n"},
            // Half a degree too cold: ΔL between −1 and 0 is cut to zero.
            {"cool.zv", "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n14500\r\n3000\r\n"},
            {"halffloor.zv", "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n2500\r\n500\r\n"},
            {"halfcompensator.zv", "FALSE\r\n20000\r\n150\r\n32000\r\n15000\r\n70000\r\n1500\r\n"},
        };
        for (auto it = projects.begin(); it != projects.end(); ++it)
            writeFile(m_dir.filePath(it.key()), it.value());

        // The generated projects get a folder of their own, so that the listing below does not
        // pick up the hand-written ones beside it. The 36 given to the tool and the 36 checked
        // afterwards have to be changed together.
        zorvik::test::RunHostTool(QStringLiteral(ZORVIK_PYTHON),
                                  {QStringLiteral(ZORVIK_SOURCE_DIR "/tools/generate-projects"),
                                   m_dir.filePath(QStringLiteral("generated")), QStringLiteral("36"),
                                   QStringLiteral("20261215")});
        const QDir generated(m_dir.filePath(QStringLiteral("generated")));
        // Sorted by name, which keeps the rows in the same order from run to run. The listing
        // gives bare names; the loop turns them into full paths that the command can open.
        m_generated = generated.entryList({QStringLiteral("*.zv")}, QDir::Files, QDir::Name);
        for (QString& name : m_generated)
            name = generated.filePath(name);
        // Without this a tool that wrote fewer files would only make the test below cover less,
        // and nothing would fail.
        QCOMPARE(m_generated.size(), 36);
    }

    // Two rows for each generated project, one per separator: 72 rows for 36 projects.
    void noteShowsWhatCalcPrints_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        for (const QString& project : std::as_const(m_generated)) {
            // Held in a variable because both row names read the bytes through a bare pointer. The
            // kind serves the row's name only; the test itself takes the mode from calc.
            const QByteArray name = QFileInfo(project).baseName().toLatin1();
            const char* kind = readFile(project).startsWith("TRUE") ? "riser" : "section";
            QTest::addRow("%s-%s-point", name.constData(), kind) << project << ".";
            QTest::addRow("%s-%s-comma", name.constData(), kind) << project << ",";
        }
    }

    // The two commands must agree on whether the project can be calculated at all, and then on
    // every figure as printed text, so 29 and 29.0 would count as different.
    void noteShowsWhatCalcPrints()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        const QString pdf = m_dir.filePath(QStringLiteral("generated.pdf"));
        // Every row writes to the same path. A file left by the row before would make a refused
        // note look written.
        QFile::remove(pdf);
        const CliResult calc = runCli({"calc", project});
        const CliResult note = runCli({"note", project, pdf, "--separator", separator});
        if (calc.status != 0) {
            // A project calc refuses gets no note, for the same reason.
            QCOMPARE(note.status, 1);
            // The whole of standard error is compared, so the two commands must use the same words
            // and name the project in the same way.
            QCOMPARE(note.err, calc.err);
            QVERIFY(!QFile::exists(pdf));
            return;
        }
        // Compared ahead of the status, so that when the command fails the report shows what it
        // said and not just a number.
        QCOMPARE(note.err, QString());
        QCOMPARE(note.status, 0);

        const CalcOutput printed = parseCalc(calc.out);
        const Note written = parseNote(layoutText(pdf));
        // The mode decides which inputs are expected. Any word but the two known ones fails here
        // rather than being treated as a section.
        const bool riser = printed.mode == QStringLiteral("riser");
        QVERIFY2(riser || printed.mode == QStringLiteral("section"), qPrintable(printed.mode));
        // calc writes a point whatever the locale; the note the separator asked for.
        const auto inNote = [&](QString value) { return value.replace(u'.', separator); };

        // Both counts are compared with the note's sizes after the loop, which is what catches a
        // row or step calc did not print. The second also serves as the index of the next step.
        int inputsListed = 0;
        int resultsListed = 0;
        for (const auto& [name, value] : printed.values) {
            const auto input = std::find_if(std::begin(kInputs), std::end(kInputs),
                                            [&](const InputName& i) { return name == QLatin1String(i.name); });
            if (input != std::end(kInputs)) {
                // An input of the other mode is passed over, not counted. If the note listed it
                // all the same, the comparison of sizes at the end would fail.
                if (!(riser ? input->riser : input->section))
                    continue;
                ++inputsListed;
                const QString symbol = QString::fromUtf8(input->symbol);
                QVERIFY2(written.inputs.contains(symbol), qPrintable(name));
                QCOMPARE(written.inputs[symbol].value, inNote(value));
                continue;
            }
            const auto result = std::find_if(std::begin(kResults), std::end(kResults),
                                             [&](const ResultName& r) { return name == QLatin1String(r.name); });
            // A name in neither table stops the test, so a value newly printed by calc needs a row
            // in kInputs or kResults.
            QVERIFY2(result != std::end(kResults), qPrintable(name));
            // The results come in calc's order, each under its title.
            QVERIFY2(resultsListed < written.steps.size(), qPrintable(name));
            // The index moves on with each result, so a step missing from the middle of the note
            // shows up as a wrong title at that place.
            const NoteStep& step = written.steps[resultsListed++];
            QCOMPARE(step.title, QString::fromUtf8(result->title));
            QVERIFY2(step.formula.startsWith(QString::fromUtf8(result->symbol) + u'='), qPrintable(step.formula));
            QCOMPARE(step.stored, inNote(value));
            QCOMPARE(step.unit, QString::fromUtf8(result->unit));
        }
        QCOMPARE(written.inputs.size(), inputsListed);
        QCOMPARE(written.steps.size(), resultsListed);
        // Guards against an input that both commands leave out, which the comparisons above could
        // not see. A riser has H, N and h, a section L and n, and both have α, D, tм and tт.
        QCOMPARE(inputsListed, riser ? 7 : 6);
    }

    // Where the stored value is not what the decimal arithmetic suggests, the
    // value before the cut carries the digits that explain it.
    void noteShowsTheValueBeforeTheCut_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("uncut");
        QTest::addColumn<QString>("stored");
        const QString third = m_dir.filePath(QStringLiteral("third.zv"));
        // The free length is 3 − 1 = 2 m, so 2 × 0.15 × 100 makes 30 on paper. In binary the
        // product falls just short of 30, and cutting off the fraction leaves 29.
        QTest::addRow("third-example-full-span") << third << "."
                                                 << "ΔL₂"
                                                 << "29.999999999999998…"
                                                 << "29";
        // Half the length gives 1 × 0.15 × 100, 15 on paper, with the same shortfall: 14 is
        // stored.
        QTest::addRow("third-example-half-span") << third << "."
                                                 << "ΔL₁"
                                                 << "14.9999999999999994…"
                                                 << "14";
        QTest::addRow("third-example-full-span-comma") << third << ","
                                                       << "ΔL₂"
                                                       << "29,999999999999998…"
                                                       << "29";
        // 55.0275 is 6.67 × 0.15 × 55, so the span enters the product already rounded to two
        // decimals; with 6.6667 the result would be 55.0003.
        QTest::addRow("section-example") << example("section.zv") << "."
                                         << "ΔL"
                                         << "55.0275"
                                         << "55";
        QTest::addRow("section-example-comma") << example("section.zv") << ","
                                               << "ΔL"
                                               << "55,0275"
                                               << "55";
        // A length is rounded where an elongation is cut: 6.6667 becomes 6.67, not 6.66.
        QTest::addRow("section-example-span-rounded") << example("section.zv") << ","
                                                      << "l"
                                                      << "6,6667"
                                                      << "6,67";
        // Truncated towards zero, and the zero written without a sign.
        QTest::addRow("elongation-above-minus-one-cut-to-zero") << m_dir.filePath(QStringLiteral("cool.zv")) << "."
                                                                << "ΔL"
                                                                << "-0.5002"
                                                                << "0";
    }

    // Reads a single step of the note and compares its two values as text, sign, separator and
    // ellipsis included. For cool.zv the product is 6.67 × 0.15 × (14.5 − 15) = −0.50025, which
    // the note shows as -0.5002 and stores as 0.
    void noteShowsTheValueBeforeTheCut()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        QFETCH(QString, symbol);
        QFETCH(QString, uncut);
        QFETCH(QString, stored);
        const QString pdf = m_dir.filePath(QStringLiteral("example.pdf"));
        const CliResult r = runCli({"note", project, pdf, "--separator", separator});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        const Note note = parseNote(layoutText(pdf));
        // The step points into the note, which is why the note is kept in a variable of its own.
        const NoteStep* step = stepOf(note, symbol);
        QVERIFY2(step != nullptr, qPrintable(symbol));
        QCOMPARE(step->uncut, uncut);
        QCOMPARE(step->stored, stored);
    }

    void pdfWithNoteIsTheSheetThenTheNote_data()
    {
        QTest::addColumn<QString>("project");
        QTest::addColumn<QString>("separator");
        QTest::addRow("riser-point") << example("riser.zv") << ".";
        QTest::addRow("section-comma") << example("section.zv") << ",";
        QTest::addRow("third-example-point") << m_dir.filePath(QStringLiteral("third.zv")) << ".";
    }

    // Makes three PDFs from one project: the sheet, the sheet with the note, and the note. The
    // second must equal the first followed by the third, page by page.
    void pdfWithNoteIsTheSheetThenTheNote()
    {
        QFETCH(QString, project);
        QFETCH(QString, separator);
        const QString sheetPdf = m_dir.filePath(QStringLiteral("sheet.pdf"));
        const QString bothPdf = m_dir.filePath(QStringLiteral("both.pdf"));
        const QString notePdf = m_dir.filePath(QStringLiteral("note.pdf"));
        const QList<QStringList> commands{
            {"pdf", project, sheetPdf}, {"pdf", project, bothPdf, "--note"}, {"note", project, notePdf}};
        for (const QStringList& args : commands) {
            // The separator is added here for all three commands alike, so that a difference
            // between the files can only come from the command.
            const CliResult r = runCli(args + QStringList{"--separator", separator});
            QVERIFY2(r.status == 0 && r.err.isEmpty(), qPrintable(args.join(u' ') + ": " + r.err));
        }

        const QList<PageSize> sheet = pageSizes(sheetPdf);
        const QList<PageSize> both = pageSizes(bothPdf);
        const QList<PageSize> note = pageSizes(notePdf);
        QCOMPARE(sheet.size(), 1);
        QVERIFY(!note.isEmpty());
        // The sheet takes one page, so page p of the note is page p + 1 of the joint file. The
        // lists of sizes count from zero, which makes that same page both[p].
        QCOMPARE(both.size(), 1 + note.size());

        QCOMPARE(both[0].width, sheet[0].width);
        QCOMPARE(both[0].height, sheet[0].height);
        QCOMPARE(layoutText(bothPdf, 1, 1), layoutText(sheetPdf, 1, 1));

        const int count = int(note.size());
        for (int page = 1; page <= count; ++page) {
            const QString text = layoutText(notePdf, page, page);
            // The number counts the note's own pages. As the text is compared with the joint file
            // below, the note must keep this numbering behind the sheet: page 2 of a two-page note
            // reads "Лист 2 из 2" although it is the third page there.
            const QString pageNumber = QStringLiteral("Лист %1 из %2").arg(page).arg(count);
            QVERIFY2(text.contains(pageNumber), qPrintable(text));
            QVERIFY(isPortraitA4(note[page - 1]));
            QVERIFY(isPortraitA4(both[page]));
            QCOMPARE(layoutText(bothPdf, page + 1, page + 1), text);
        }
        // The note alone starts with its own title, not with a sheet.
        const QString first = layoutText(notePdf, 1, 1);
        QVERIFY2(first.trimmed().startsWith(QStringLiteral("Расчётная записка")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Проект: ") + QFileInfo(project).fileName()));
        // The date is fixed by the SOURCE_DATE_EPOCH that runCli sets; kEpoch and kEpochDate have
        // to name the same day.
        QVERIFY(first.contains(QStringLiteral("Дата: ") + QLatin1String(kEpochDate)));
        QVERIFY(!layoutText(sheetPdf).contains(QStringLiteral("Расчётная записка")));
    }

    void failuresWriteNothing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("outputExists");
        const QString calculation = "Invalid floating point operation";
        const QString noSheet = "no sheet for this count of floors or compensators; nothing written";
        const QString usage = "needs a project file and an output file";
        // One refused command. The words in capitals among the arguments are placeholders,
        // replaced in the test once its folder exists.
        struct Case {
            const char* name;
            QStringList args;
            int status;
            QString message;
        };
        // PROJECT is the file an error line must name; OUT the output, in a
        // folder of its own; MISSING an output in a folder that does not exist.
        const QList<Case> cases{
            {"note-elongation-below-minus-one", {"note", "PROJECT:cold.zv", "OUT"}, 1, calculation},
            {"pdf-note-elongation-below-minus-one", {"pdf", "PROJECT:cold.zv", "OUT", "--note"}, 1, calculation},
            {"note-half-floor", {"note", "PROJECT:halffloor.zv", "OUT"}, 1, noSheet},
            {"pdf-note-half-floor", {"pdf", "PROJECT:halffloor.zv", "OUT", "--note"}, 1, noSheet},
            {"note-half-compensator", {"note", "PROJECT:halfcompensator.zv", "OUT"}, 1, noSheet},
            {"pdf-note-half-compensator", {"pdf", "PROJECT:halfcompensator.zv", "OUT", "--note"}, 1, noSheet},
            {"note-missing-folder", {"note", "SECTION", "MISSING"}, 1, ""},
            {"pdf-note-missing-folder", {"pdf", "SECTION", "MISSING", "--note"}, 1, ""},
            {"note-one-file", {"note", "SECTION"}, 2, "note " + usage},
            {"note-given-note", {"note", "SECTION", "OUT", "--note"}, 2, "note unknown option '--note'"},
            {"export-given-note", {"export", "SECTION", "OUT", "--note"}, 2, "export unknown option '--note'"},
            {"pdf-note-one-file", {"pdf", "SECTION", "--note"}, 2, "pdf " + usage},
            {"note-long-separator",
             {"note", "SECTION", "OUT", "--separator", ".."},
             2,
             "--separator takes one character"},
        };
        for (const Case& c : cases) {
            QTest::addRow("%s", c.name) << c.args << c.status << c.message << false;
            // A command with an OUT runs a second time with a file already in that place. The
            // others have no place where an older file could lie, so the 13 cases make 22 rows.
            if (c.args.contains("OUT"))
                QTest::addRow("%s-over-existing", c.name) << c.args << c.status << c.message << true;
        }
    }

    // Runs one refused command and checks its status, its words and the state of the output folder
    // afterwards.
    void failuresWriteNothing()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(bool, outputExists);
        // A new folder for each row, so whatever is found in it after the run was put there by
        // this row.
        QTemporaryDir outputs;
        const QString out = outputs.filePath(QStringLiteral("out.pdf"));
        const QByteArray old = "an older file the failure must leave as it is";
        if (outputExists)
            writeFile(out, old);
        // The file or folder an error line must begin with. It stays empty for wrong usage, where
        // refusalMismatch looks for the usage text instead.
        QString about;
        for (QString& arg : args) {
            if (arg.startsWith(QLatin1String("PROJECT:"))) {
                // Eight characters is the length of the prefix: "PROJECT:cold.zv" becomes the path
                // of cold.zv in the shared folder.
                arg = about = m_dir.filePath(arg.mid(8));
            } else if (arg == QLatin1String("SECTION")) {
                arg = example("section.zv");
            } else if (arg == QLatin1String("OUT")) {
                arg = out;
            } else if (arg == QLatin1String("MISSING")) {
                // The absent folder would lie inside the watched one, so a command that created it
                // would be caught by the listing below.
                arg = about = outputs.filePath(QStringLiteral("missing/out.pdf"));
            }
        }

        const CliResult r = runCli(args);
        const QString mismatch = refusalMismatch(r, status, message, about);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(r.out, QString());

        // Folders and hidden files are listed too, so that a temporary file left behind counts as
        // something written.
        const QStringList left = QDir(outputs.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QCOMPARE(left, outputExists ? QStringList{QStringLiteral("out.pdf")} : QStringList());
        if (outputExists)
            QCOMPARE(readFile(out), old);
    }

    void helpTellsOfTheNote_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addRow("note-synopsis") << "or:  zorvik-cli note FILE.zv OUT.pdf [--separator C]";
        QTest::addRow("pdf-synopsis") << "or:  zorvik-cli pdf FILE.zv OUT.pdf [--note] [--separator C]";
        QTest::addRow("note-command") << "  note FILE.zv OUT.pdf write the project's calculation note";
        QTest::addRow("note-option") << "      --note           pdf: the calculation note's pages after the sheet";
    }

    // Looks for each phrase anywhere in the help, so other lines may change freely, but the
    // spacing inside a phrase counts.
    void helpTellsOfTheNote()
    {
        QFETCH(QString, phrase);
        const CliResult r = runCli({"--help"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QVERIFY2(r.out.contains(phrase), qPrintable(r.out));
    }

private:
    // Shared by all the tests and removed with the object. Names used by more than one row are
    // overwritten by the next.
    QTemporaryDir m_dir;
    // Full paths once initTestCase has run; empty before that.
    QStringList m_generated;
};

QTEST_MAIN(CliNoteTest)
#include "CliNoteTest.moc"
