#pragma once

#include "ProjectData.h"
#include "ProjectFile.h"

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

namespace zorvik {

// A project as the window holds it right after start-up.
struct CliSession {
    ProjectData data;
    EditTexts edits{};
    ProjectDataTarget target{data, edits};
};

// Opens the file as the window does, then presses "Вперед >>" on the system and
// the section page without touching an edit. On a failure prints its line to
// `err` (the refused field and its message, or the error) and returns false.
bool OpenAndCheck(const std::string& path, CliSession& session, std::ostream& err);

// One error line about one file: "zorvik-cli: FILE: text".
void ReportFileError(std::ostream& err, const std::string& file, const std::string& text);

// A command offered beside the built-in ones (the sheet commands, which need the
// drawing library). Its texts go into the matching parts of the help, which is
// also the source of the manual page.
struct CliCommand {
    std::string name;
    std::string synopsis; // the words after the program's name, on one line
    std::string help;     // lines for "Commands:"
    std::string options;  // lines for "Options:", if it brings its own
    std::string files;    // lines for "Files:", if it reads or writes more
    std::function<int(std::span<const std::string> args, std::ostream& out, std::ostream& err)> run;
};

// The command-line companion: runs the arguments (without the program name) and
// returns the exit status: 0 success, 1 a failed file, 2 wrong usage.
// "--help" and "--version" print to `out`.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::span<const CliCommand> extra = {});

// Prints the usage problem and the synopsis; returns the exit status 2.
int CliUsageError(std::ostream& err, const std::string& problem, std::span<const CliCommand> extra = {});

// Whether a word of the command line is an option ("--note", "-x"), not a file;
// "-" alone is a file's name.
bool IsOptionWord(const std::string& word);
// The usage problem of an option the command does not take.
std::string UnknownOption(const std::string& word);

// Whether the folder that is to hold the output exists; if not, says so about
// `out` on `err` ("zorvik-cli: OUT: …") and returns false, before anything is
// made or written.
bool OutputFolderExists(const std::string& out, std::ostream& err);

} // namespace zorvik
