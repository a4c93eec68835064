/*
 * Offers the sheet, pdf, export, note and album commands and carries out the first four.
 * SheetCommands lists them for RunCli with their help texts, and each entry's function calls run
 * with its Output value, or RunAlbumCommand for the album. run goes through fixed stages: parse
 * the words, open and check the project, compose the sheet, check the output folder, write the
 * file. Wrong usage gives 2 before the project is opened, and a failure in a later stage gives 1.
 * NoteDate supplies the date for notes.
 */
#include "SheetCommands.h"

#include "ComposeSheet.h"
#include "Errors.h"
#include "NotePages.h"
#include "NumberText.h"
#include "SheetBitmapExport.h"
#include "SheetExport.h"
#include "SheetPicture.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstdlib>
#include <optional>
#include <ostream>

namespace zorvik {

namespace {

struct SheetArgs {
    std::string project;
    std::string output;
    // Left unset, the locale's decimal separator is used.
    std::optional<char> separator;
    // Set only by export; without it run falls back to kDefaultExportDpi.
    std::optional<int> dpi;
    bool note = false;
};

// A whole number of dots per inch that the export takes, and nothing else.
std::optional<int> parseDpi(const std::string& word)
{
    // Only digits pass, so a sign or a space is refused, and the limit of four keeps std::stoi
    // from overflowing: "0300" gives 300, "10000" is refused before it is converted.
    if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int dpi = std::stoi(word);
    if (dpi < kMinExportDpi || dpi > kMaxExportDpi)
        return std::nullopt;
    return dpi;
}

// Selects both the options parseArgs accepts and the writer run uses at the end.
enum class Output { Bitmap, Pdf, Export, Note };

// FILE OUT [--separator C] [--dpi N] [--note], --dpi for the export only and
// --note for the PDF; a problem with the words is returned as text.
std::optional<SheetArgs> parseArgs(std::span<const std::string> args, Output output, std::string& problem)
{
    SheetArgs parsed;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // An option is matched only for the command that owns it. "--note" given to export falls
        // through to IsOptionWord and is refused as unknown.
        if (output == Output::Pdf && args[i] == "--note") {
            parsed.note = true;
        } else if (output == Output::Export && args[i] == "--dpi") {
            // The assignment inside the condition stores the value and tests it at once: an empty
            // optional from parseDpi ends in the message below. When the option is repeated, the
            // last one counts.
            if (i + 1 == args.size() || !(parsed.dpi = parseDpi(args[i + 1]))) {
                problem = "--dpi takes a whole number from " + std::to_string(kMinExportDpi) + " to " +
                          std::to_string(kMaxExportDpi);
                return std::nullopt;
            }
            ++i;
        } else if (args[i] == "--separator") {
            // One byte is taken and no particular character is demanded, so "," and even "-" pass,
            // but a character of several UTF-8 bytes does not.
            if (i + 1 == args.size() || args[i + 1].size() != 1) {
                problem = "--separator takes one character";
                return std::nullopt;
            }
            parsed.separator = args[++i][0];
        } else if (IsOptionWord(args[i])) {
            problem = UnknownOption(args[i]);
            return std::nullopt;
        } else {
            files.push_back(args[i]);
        }
    }
    // Options may stand between the two files, as only the remaining words are counted; the first
    // is the project and the second the output.
    if (files.size() != 2) {
        problem = "needs a project file and an output file";
        return std::nullopt;
    }
    parsed.project = files[0];
    parsed.output = files[1];
    return parsed;
}

int run(Output output, const char* command, std::span<const std::string> args, std::ostream& err)
{
    std::string problem;
    const auto parsed = parseArgs(args, output, problem);
    if (!parsed)
        return CliUsageError(err, std::string(command) + " " + problem, SheetCommands());
    std::optional<ExportFormat> format;
    if (output == Output::Export) {
        // Decided before the project is opened, so an extension the export does not know is a
        // usage error with status 2, not a failed file. `format` stays empty for the other
        // commands, which the choice of writer below relies on.
        format = ExportFormatOfPath(QString::fromStdString(parsed->output));
        if (!format)
            return CliUsageError(err, "export writes .dxf, .pdf, .svg or .png files", SheetCommands());
    }

    CliSession session;
    // OpenAndCheck has already printed the reason, so only the status is left to return.
    if (!OpenAndCheck(parsed->project, session, err))
        return 1;
    ImageSheet sheet;
    const char separator = parsed->separator.value_or(LocaleDecimalSeparator());
    try {
        // Fills `sheet`, whose picture and scene the writers below use. An error here is put down
        // to the project, as nothing has touched the output yet.
        ComposeSheetWithSeparator(session.data, sheet, separator);
    } catch (const ZorvikError& e) {
        ReportFileError(err, parsed->project, e.what());
        return 1;
    }
    // A count without a drawing leaves the picture null and throws nothing, so it needs this test
    // of its own. The writers below dereference sheet.scene(), which relies on a picture that is
    // not null coming with a scene.
    if (sheet.picture().isNull()) {
        // The count has no drawing: a blank page or picture helps nobody.
        ReportFileError(err, parsed->project, "no sheet for this count of floors or compensators; nothing written");
        return 1;
    }
    // Comes after composing, so when both the project and the output folder are at fault, the
    // project's error is the one reported.
    if (!OutputFolderExists(parsed->output, err))
        return 1;
    try {
        const QString out = QString::fromStdString(parsed->output);
        // Has to come first: "pdf --note" also has Output::Pdf and would otherwise be printed by
        // the plain PDF branch without its note.
        if (output == Output::Note || parsed->note) {
            // The note gets the same separator as the sheet, so numbers read alike in both, and
            // the project's file name without its folder.
            const NotePages note(MakeCalculationNote(session.data, separator),
                                 {QFileInfo(QString::fromStdString(parsed->project)).fileName(), NoteDate()});
            if (output == Output::Note)
                ExportNote(out, note);
            else
                ExportSheet(out, ExportFormat::Pdf, sheet.picture(), *sheet.scene(), kDefaultExportDpi, QString(),
                            &note);
        } else if (format) {
            // Only export gets here, as `format` is set for no other command.
            ExportSheet(out, *format, sheet.picture(), *sheet.scene(), parsed->dpi.value_or(kDefaultExportDpi));
        } else if (output == Output::Pdf) {
            PrintSheetToPdfFile(out, sheet.picture(), sheet.scene());
        } else {
            SaveSheetBitmap(out, sheet.picture());
        }
    } catch (const ZorvikError& e) {
        // Everything thrown while writing is reported against the output file, including an error
        // from building the note.
        ReportFileError(err, parsed->output, e.what());
        return 1;
    }
    return 0;
}

} // namespace

QDate NoteDate()
{
    // Lets a build or a test fix the date, so that the same project gives the same note on another
    // day.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch != nullptr && *epoch != '\0') {
        bool ok = false;
        // A value that is not a whole number leaves ok false and falls through to today's date, as
        // an unset or empty variable does.
        const qint64 seconds = QByteArray(epoch).toLongLong(&ok);
        if (ok)
            return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).date();
    }
    // Today by the local clock, whereas the date from the variable is taken in UTC and does not
    // depend on the time zone: 86400 gives 2 January 1970 everywhere.
    return QDate::currentDate();
}

// Builds a new list on each call. The span passed to CliUsageError points into that temporary,
// which lives until the call has returned. Each entry is filled by position in CliCommand's order:
// name, synopsis, help, options, files, run; an empty text has to stay as a placeholder, or the
// later texts would move into the wrong part of the help.
std::vector<CliCommand> SheetCommands()
{
    // The option and the templates serve both commands; they are told once.
    return {
        {"sheet", "sheet FILE.zv OUT.bmp [--separator C]",
         "  sheet FILE.zv OUT.bmp\n"
         "                       compose the project's result sheet and save it as a\n"
         "                       24-bit bitmap\n",
         "  --separator C        the decimal separator written on the sheet and in the\n"
         "                       note (sheet, pdf, export and note); the locale's by\n"
         "                       default\n",
         "  OUT.bmp, OUT.pdf     written by sheet and pdf; an existing file is replaced\n"
         "  OUT.dxf, OUT.pdf, OUT.svg, OUT.png\n"
         "                       written by export, the format by the extension in\n"
         "                       any case; an existing file is replaced only once the\n"
         "                       new one is complete\n"
         "  pic1.bmp ... pic8.bmp\n"
         "                       the sheet templates that sheet, pdf and export draw on,\n"
         "                       read from the folder of the program itself, whichever\n"
         "                       link starts it (lib/zorvik under the installation\n"
         "                       prefix)\n",
         [](std::span<const std::string> args, std::ostream&, std::ostream& err) {
             // The output stream goes unnamed because the results go to a file. The name is passed
             // along for the usage message, "sheet needs a project file and an output file".
             return run(Output::Bitmap, "sheet", args, err);
         }},
        {"pdf", "pdf FILE.zv OUT.pdf [--note] [--separator C]",
         "  pdf FILE.zv OUT.pdf  print the project's result sheet to a PDF file (A4), as\n"
         "                       the preview's print button would\n",
         "      --note           pdf: the calculation note's pages after the sheet\n", "",
         [](std::span<const std::string> args, std::ostream&, std::ostream& err) {
             return run(Output::Pdf, "pdf", args, err);
         }},
        {"export", "export FILE.zv OUT.{dxf,pdf,svg,png} [--dpi N] [--separator C]",
         "  export FILE.zv OUT.{dxf,pdf,svg,png}\n"
         "                       export the project's result sheet for CAD programs and\n"
         "                       documents: DXF in millimetres on A4 with the frame,\n"
         "                       drawing, dimensions and values on layers of their own;\n"
         "                       PDF as the print; SVG with lines and text; PNG\n",
         "      --dpi N          the resolution of an exported PNG, 10 to 600 dots per\n"
         "                       inch; 300 by default\n",
         "",
         [](std::span<const std::string> args, std::ostream&, std::ostream& err) {
             return run(Output::Export, "export", args, err);
         }},
        {"note", "note FILE.zv OUT.pdf [--separator C]",
         "  note FILE.zv OUT.pdf write the project's calculation note to a PDF file (A4):\n"
         "                       every input, each result's formula with its numbers,\n"
         "                       its value before truncation or rounding and on the\n"
         "                       sheet; a project that cannot be computed or has no\n"
         "                       sheet gets none\n",
         "",
         "  OUT.pdf              written by note and pdf --note only once complete; the\n"
         "                       note is dated by SOURCE_DATE_EPOCH when it is set\n",
         [](std::span<const std::string> args, std::ostream&, std::ostream& err) {
             return run(Output::Note, "note", args, err);
         }},
        {"album", "album OUT.pdf (FOLDER | FILE.zv...) [--note] [--separator C] [--code TEXT ...]",
         "  album OUT.pdf FOLDER | FILE.zv...\n"
         "                       write an object's album to a PDF file (A4): the\n"
         "                       summary of every project, then\n"
         "                       each project's sheet, numbered through; the projects\n"
         "                       are the *.zv files of FOLDER or the files given, in\n"
         "                       the natural order of their names. A project that\n"
         "                       cannot be computed or has no sheet stays in the\n"
         "                       summary with its reason, and the album is still\n"
         "                       written, with exit status 1; with --note each sheet\n"
         "                       is followed by its calculation note\n",
         "      --note           album: each sheet followed by its calculation note,\n"
         "                       its pages numbered on\n"
         "      --object TEXT, --code TEXT, --made-by TEXT,\n"
         "      --checked-by TEXT, --date TEXT\n"
         "                       album: the object's name, code, who made and who\n"
         "                       checked the calculation and its date, in place of\n"
         "                       what the object's card says\n",
         "  FOLDER/zorvik-object.txt\n"
         "                       the object's card, read by album: UTF-8 key=value\n"
         "                       lines with the object's name and code, who made and\n"
         "                       who checked the calculation, and its date\n",
         [](std::span<const std::string> args, std::ostream&, std::ostream& err) {
             // The album takes several projects and the output first, so it has its own parser and
             // does not go through run.
             return RunAlbumCommand(args, err);
         }},
    };
}

} // namespace zorvik
