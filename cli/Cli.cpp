#include "Cli.h"

#include "Calculation.h"
#include "Checks.h"
#include "NumberText.h"
#include "ProjectFile.h"

#include <ostream>
#include <span>

namespace zorvik {

namespace {

void printUsage(std::ostream& out, std::span<const CliCommand> extra)
{
    out << "Usage:\n"
           "  zorvik-cli calc FILE.zv...      open each project, check it as the wizard does and\n"
           "                                  print its inputs and results\n"
           "  zorvik-cli resave IN.zv OUT.zv  open IN and save it again as OUT\n";
    for (const CliCommand& command : extra)
        out << command.usage;
    out << "  zorvik-cli --help               show this text\n"
           "\n"
           "calc prints 'mode=riser|section|none', then one Name=value line per input and\n"
           "per result. A refused input prints 'check: <field>: <message>' and an error\n"
           "'error: <text>' on standard error. Exit status: 0 success, 1 a file failed,\n"
           "2 wrong usage.\n";
}

void printValue(std::ostream& out, const char* name, double value)
{
    out << name << '=' << FormatNumber(value, '.') << '\n';
}

int calcOne(const std::string& path, std::ostream& out, std::ostream& err)
{
    CliSession s;
    if (!OpenAndCheck(path, s, err))
        return 1;
    try {
        ComputeResults(s.data);
    } catch (const ZorvikError& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }

    out << "mode=" << (s.data.RiserMode ? "riser" : s.data.SectionMode ? "section" : "none") << '\n';
    for (const FieldRule& rule : kFieldRules)
        printValue(out, rule.name, s.data.input(rule.field));
    if (s.data.RiserMode) {
        for (const ResultField& r : kRiserResults)
            printValue(out, r.name, s.data.*r.member);
    } else {
        for (const ResultField& r : kSectionResults)
            printValue(out, r.name, s.data.*r.member);
    }
    return 0;
}

int calc(std::span<const std::string> files, std::ostream& out, std::ostream& err,
         std::span<const CliCommand> extra)
{
    if (files.empty())
        return CliUsageError(err, "calc needs at least one project file", extra);
    int status = 0;
    for (const std::string& path : files) {
        if (files.size() > 1)
            out << "file=" << path << '\n';
        out.flush();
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
        OpenProjectFile(from, s.data, s.target);
    } catch (const ZorvikError& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }
    try {
        SaveProjectFile(to, s.data);
    } catch (const ZorvikError& e) {
        err << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

bool OpenAndCheck(const std::string& path, CliSession& s, std::ostream& err)
{
    try {
        OpenProjectFile(path, s.data, s.target);
        for (auto check : {CheckSystemPage, CheckSectionPage}) {
            const GoStepOutcome outcome = check(s.data, s.edits);
            if (!outcome.passed()) {
                err << "check: " << outcome.message->caption << ": " << outcome.message->text << '\n';
                return false;
            }
        }
    } catch (const ZorvikError& e) {
        err << "error: " << e.what() << '\n';
        return false;
    }
    return true;
}

int CliUsageError(std::ostream& err, const std::string& problem, std::span<const CliCommand> extra)
{
    err << "zorvik-cli: " << problem << "\n\n";
    printUsage(err, extra);
    return 2;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           std::span<const CliCommand> extra)
{
    if (args.empty())
        return CliUsageError(err, "no command given", extra);
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        printUsage(out, extra);
        return 0;
    }
    const std::span<const std::string> rest(args.begin() + 1, args.end());
    if (command == "calc")
        return calc(rest, out, err, extra);
    if (command == "resave") {
        if (rest.size() != 2)
            return CliUsageError(err, "resave needs exactly two files: IN.zv OUT.zv", extra);
        return resave(rest[0], rest[1], err);
    }
    for (const CliCommand& c : extra)
        if (c.name == command)
            return c.run(rest, out, err);
    return CliUsageError(err, "unknown command '" + command + "'", extra);
}

} // namespace zorvik
