/*
 * Builds one PDF album from an object's folder or from a list of project files. parseAlbumArgs
 * turns the words into AlbumArgs; RunAlbumCommand then gathers the files and the card, loads the
 * projects in that order and passes them to AlbumPages, which ExportAlbum writes out. Wrong usage
 * ends with status 2 before any project is loaded. A project that fails to load or has no sheet is
 * reported and turns the status to 1, but does not stop the album.
 */
#include "SheetCommands.h"

#include "AlbumPages.h"
#include "Errors.h"
#include "NaturalOrder.h"
#include "NumberText.h"
#include "ObjectCardFile.h"
#include "ObjectFolder.h"
#include "PlatformFile.h"
#include "SheetExport.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <ostream>

namespace zorvik {

namespace {

// The options that stand for the card's fields, in CardField's order.
constexpr std::array<const char*, kCardFieldCount> kCardOptions = {"--object", "--code", "--made-by", "--checked-by",
                                                                   "--date"};

struct AlbumArgs {
    std::string output;
    std::vector<std::string> inputs;
    bool note = false;
    std::optional<char> separator;
    // An unset entry leaves the card's own value alone, while an empty text given with the option
    // replaces it.
    std::array<std::optional<std::string>, kCardFieldCount> card;
};

std::optional<AlbumArgs> parseAlbumArgs(std::span<const std::string> args, std::string& problem)
{
    AlbumArgs parsed;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const auto option = std::find(kCardOptions.begin(), kCardOptions.end(), word);
        if (word == "--note") {
            parsed.note = true;
        } else if (word == "--separator") {
            // The end test comes first, so args[i + 1] is not read past the last word. The size
            // counts bytes, so a character of two UTF-8 bytes is refused.
            if (i + 1 == args.size() || args[i + 1].size() != 1) {
                problem = "--separator takes one character";
                return std::nullopt;
            }
            parsed.separator = args[++i][0];
        } else if (option != kCardOptions.end()) {
            // The next word is taken whatever it looks like: "--code --note" makes "--note" the
            // code.
            if (i + 1 == args.size()) {
                problem = word + " takes a text";
                return std::nullopt;
            }
            // The option's position is the card index: "--code" stands second in kCardOptions, so
            // its text lands in card[1].
            parsed.card[std::size_t(option - kCardOptions.begin())] = args[++i];
        } else if (IsOptionWord(word)) {
            problem = UnknownOption(word);
            return std::nullopt;
        } else {
            words.push_back(word);
        }
    }
    if (words.size() < 2) {
        problem = "needs an output file and an object's folder or project files";
        return std::nullopt;
    }
    parsed.output = words.front();
    parsed.inputs.assign(words.begin() + 1, words.end());
    return parsed;
}

bool isFolder(const std::string& path)
{
    // A path that cannot be described counts as no folder and is then handled as a project file.
    platform::PathInfo info;
    return platform::describePath(path, info) == 0 && info.folder;
}

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

int RunAlbumCommand(std::span<const std::string> args, std::ostream& err)
{
    std::string problem;
    const std::optional<AlbumArgs> parsed = parseAlbumArgs(args, problem);
    if (!parsed)
        return CliUsageError(err, "album " + problem, SheetCommands());
    const bool folder = parsed->inputs.size() == 1 && isFolder(parsed->inputs.front());
    if (!folder) {
        for (const std::string& input : parsed->inputs) {
            if (isFolder(input))
                return CliUsageError(err, "album takes one object's folder or project files, not both",
                                     SheetCommands());
        }
    }

    // The projects, and the card where the object has one.
    std::vector<std::string> files;
    ObjectCard card;
    if (folder) {
        const std::string& path = parsed->inputs.front();
        try {
            files = ListObjectProjects(path);
        } catch (const ZorvikError& e) {
            ReportFileError(err, path, e.what());
            return 1;
        }
        try {
            card = ReadFolderCard(path);
        } catch (const ZorvikError& e) {
            // A damaged card stops the album: its fields would be guessed.
            ReportFileError(err, ObjectCardPath(path), e.what());
            return 1;
        }
    } else {
        files = parsed->inputs;
        // Files with equal labels keep the order in which they were given.
        std::stable_sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
            return NaturalLess(ProjectLabel(a), ProjectLabel(b));
        });
    }
    // Runs after the card is read, so an option wins over the card. With a list of files the card
    // holds only what these options set.
    for (std::size_t i = 0; i < kCardFieldCount; ++i) {
        if (parsed->card[i])
            card.setValue(CardField(i), *parsed->card[i]);
    }

    const char separator = parsed->separator.value_or(LocaleDecimalSeparator());
    std::vector<AlbumProject> projects;
    int status = 0;
    for (const std::string& file : files) {
        AlbumProject project = LoadAlbumProject(file);
        if (!project.computed) {
            ReportFileError(err, file, project.error);
            status = 1;
        }
        // A failed project is added too, which keeps projects and files in step for the lookup by
        // files[i] below.
        projects.push_back(std::move(project));
    }
    if (!OutputFolderExists(parsed->output, err))
        return 1;
    try {
        const AlbumPages pages(std::move(projects), AlbumHeadingOf(card, NoteDate()), parsed->note, separator);
        for (std::size_t i = 0; i < pages.rows().size(); ++i) {
            const AlbumSummaryRow& row = pages.rows()[i];
            // A row without a kind is passed over here, so only a known kind that lacks a sheet
            // gets this message.
            if (!row.hasSheet && !row.kind.empty()) {
                ReportFileError(err, files[i],
                                "no sheet for this count of floors or compensators; "
                                "in the summary only");
                status = 1;
            }
        }
        ExportAlbum(text(parsed->output), pages);
    } catch (const ZorvikError& e) {
        ReportFileError(err, parsed->output, e.what());
        return 1;
    }
    return status;
}

} // namespace zorvik
