/*
 * Runs the command line: RunCli picks a command by its first word and returns the exit status.
 * calc and resave are built in, and further commands arrive as CliCommand entries whose texts are
 * merged into the synopsis and the help. calc opens, checks and computes each file before printing
 * its values, while resave only loads and saves. Usage errors go through CliUsageError with status
 * 2 and file errors through ReportFileError, helpers that the commands outside this unit share.
 */
#include "Cli.h"

#include "Calculation.h"
#include "Checks.h"
#include "NumberText.h"
#include "ObjectFolder.h"
#include "PlatformFile.h"
#include "ProjectFile.h"

#include <ostream>
#include <span>

namespace zorvik {

namespace {

// The help follows the shape help2man reads: the synopsis, a paragraph, then
// headed parts; "Options:" and "Files:" become sections of the manual page.
void printSynopsis(std::ostream& out, std::span<const CliCommand> extra)
{
    // Goes to `out` as the head of the help and to `err` after a usage problem, so the stream is
    // the caller's choice.
    out << "Usage: zorvik-cli calc FILE.zv...\n"
           "  or:  zorvik-cli resave IN.zv OUT.zv\n";
    for (const CliCommand& command : extra)
        out << "  or:  zorvik-cli " << command.synopsis << '\n';
    out << "  or:  zorvik-cli --help | --version\n";
}

void printHelp(std::ostream& out, std::span<const CliCommand> extra)
{
    printSynopsis(out, extra);
    out << "Computes ZORVIK pipeline projects (.zv files) without a window, by the same\n"
           "code as the window program: each project is opened and checked as the\n"
           "window's wizard does, then computed, saved again or drawn on its sheet.\n"
           "\n"
           "Commands:\n"
           "  calc FILE.zv...      open each project, check it as the wizard does and\n"
           "                       print its inputs and results\n"
           "  resave IN.zv OUT.zv  open IN and save it again as OUT, as the window would\n";
    for (const CliCommand& command : extra)
        out << command.help;
    out << "\n"
           "calc prints 'mode=riser|section|none', then one Name=value line per input and\n"
           "per result; given several files, a 'file=FILE.zv' line comes before each. A\n"
           "refused input prints 'zorvik-cli: FILE: <field>: <message>' and any other\n"
           "error 'zorvik-cli: FILE: <text>' on standard error, FILE being the file it\n"
           "is about; calc then goes on with the next file. A command that succeeds\n"
           "prints nothing on standard error.\n"
           "\n"
           "Options:\n";
    // The added commands' options come before the two general ones, so each `options` text has to
    // bring its own line ends and column layout.
    for (const CliCommand& command : extra)
        out << command.options;
    out << "  -h, --help           show this text and exit\n"
           "      --version        show the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  success\n"
           "  1  a project file could not be opened, checked, computed or written\n"
           "  2  wrong usage\n"
           "\n"
           "Files:\n"
           "  FILE.zv, IN.zv       project files, as the window program saves them\n"
           "  OUT.zv               written by resave; an existing file is replaced\n";
    for (const CliCommand& command : extra)
        out << command.files;
}

void printVersion(std::ostream& out)
{
    // ZORVIK_VERSION has to be a string literal, since it is joined to its neighbours by literal
    // concatenation.
    out << "zorvik-cli " ZORVIK_VERSION "\n"
           "Copyright (C) 2026 The ZORVIK developers\n"
           "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

void printValue(std::ostream& out, const char* name, double value)
{
    // The separator is fixed to a point whatever the locale, so scripts can read the output the
    // same way everywhere.
    out << name << '=' << FormatNumber(value, '.') << '\n';
}

int calcOne(const std::string& path, std::ostream& out, std::ostream& err)
{
    CliSession s;
    if (!OpenAndCheck(path, s, err))
        return 1;
    try {
        // Computing comes before the first line is printed, so a project that fails here leaves no
        // partial list of values on `out`.
        ComputeResults(s.data);
    } catch (const ZorvikError& e) {
        ReportFileError(err, path, e.what());
        return 1;
    }

    // RiserMode is tested first and wins if both flags are set.
    out << "mode=" << (s.data.RiserMode ? "riser" : s.data.SectionMode ? "section" : "none") << '\n';
    for (const FieldRule& rule : kFieldRules)
        printValue(out, rule.name, s.data.input(rule.field));
    // The riser results belong to RiserMode alone; both "mode=section" and "mode=none" are
    // followed by the section results.
    if (s.data.RiserMode) {
        for (const ResultField& r : kRiserResults)
            printValue(out, r.name, s.data.*r.member);
    } else {
        for (const ResultField& r : kSectionResults)
            printValue(out, r.name, s.data.*r.member);
    }
    return 0;
}

int calc(std::span<const std::string> files, std::ostream& out, std::ostream& err, std::span<const CliCommand> extra)
{
    if (files.empty())
        return CliUsageError(err, "calc needs at least one project file", extra);
    // All words are looked at before any file is opened, so "calc a.zv --x" prints no results for
    // a.zv.
    for (const std::string& word : files)
        if (IsOptionWord(word))
            return CliUsageError(err, "calc " + UnknownOption(word), extra);
    int status = 0;
    for (const std::string& path : files) {
        if (files.size() > 1)
            out << "file=" << path << '\n';
        // Pushes out the "file=" line and earlier results before calcOne can write to `err`, so
        // that an error line follows its own file's heading when both streams share a terminal.
        out.flush();
        // A failed file only marks the status; the files after it are still computed, and a later
        // success does not reset the 1.
        if (calcOne(path, out, err) != 0)
            status = 1;
        err.flush();
    }
    return status;
}

int resave(const std::string& from, const std::string& to, std::ostream& err)
{
    CliSession s;
    try {
        // Calls OpenProjectFile directly, not OpenAndCheck, so the wizard's page checks and the
        // computing are no condition for saving a project again.
        OpenProjectFile(from, s.data, s.target);
    } catch (const ZorvikError& e) {
        ReportFileError(err, from, e.what());
        return 1;
    }
    if (!OutputFolderExists(to, err))
        return 1;
    try {
        SaveProjectFile(to, s.data);
    } catch (const ZorvikError& e) {
        // From here on a failure concerns the output, so the line names `to` instead of `from`.
        ReportFileError(err, to, e.what());
        return 1;
    }
    return 0;
}

} // namespace

bool OpenAndCheck(const std::string& path, CliSession& s, std::ostream& err)
{
    // An empty text means success; anything else is the message to print.
    const std::string problem = OpenAndCheckProject(path, s.data, s.edits);
    if (!problem.empty())
        ReportFileError(err, path, problem);
    return problem.empty();
}

void ReportFileError(std::ostream& err, const std::string& file, const std::string& text)
{
    err << "zorvik-cli: " << file << ": " << text << '\n';
}

int CliUsageError(std::ostream& err, const std::string& problem, std::span<const CliCommand> extra)
{
    err << "zorvik-cli: " << problem << '\n';
    printSynopsis(err, extra);
    err << "Try 'zorvik-cli --help' for more information.\n";
    // The fixed 2 lets callers report and leave in one statement, "return CliUsageError(...)".
    return 2;
}

bool IsOptionWord(const std::string& word)
{
    // An empty word is no option and passes as a file name. "--" is one, so it cannot end the
    // options; a file named "-a.zv" has to be given as "./-a.zv".
    return word.size() > 1 && word[0] == '-';
}

std::string UnknownOption(const std::string& word)
{
    return "unknown option '" + word + "'";
}

bool OutputFolderExists(const std::string& out, std::ostream& err)
{
    if (platform::folderOfFileExists(out))
        return true;
    // Cuts the path down to its folder for the message: "out/" is shown as "out", while a lone "/"
    // stays because the loop stops at one character.
    std::string folder = out.substr(0, platform::fileNameStart(out));
    while (folder.size() > 1 && platform::isSeparator(folder.back()))
        folder.pop_back();
    ReportFileError(err, out, "the folder " + folder + " does not exist; nothing written");
    return false;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::span<const CliCommand> extra)
{
    if (args.empty())
        return CliUsageError(err, "no command given", extra);
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        printHelp(out, extra);
        return 0;
    }
    if (command == "--version") {
        printVersion(out);
        return 0;
    }
    // Pointer and count: the web build's standard library has no span from two iterators.
    const std::span<const std::string> rest(args.data() + 1, args.size() - 1);
    if (command == "calc")
        return calc(rest, out, err, extra);
    if (command == "resave") {
        for (const std::string& word : rest)
            if (IsOptionWord(word))
                return CliUsageError(err, "resave " + UnknownOption(word), extra);
        if (rest.size() != 2)
            return CliUsageError(err, "resave needs exactly two files: IN.zv OUT.zv", extra);
        return resave(rest[0], rest[1], err);
    }
    // Reached only after the built-in names, so an added command called "calc" or "resave" would
    // not be run.
    for (const CliCommand& c : extra)
        if (c.name == command)
            return c.run(rest, out, err);
    return CliUsageError(err, "unknown command '" + command + "'", extra);
}

} // namespace zorvik
