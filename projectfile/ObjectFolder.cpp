/*
 * Lists an object folder's project files in natural order of their labels and loads a project for
 * an album. Loading opens the file, checks its pages and then computes; a ZorvikError on the way
 * ends up as text in the result, while listing raises ObjectFolderError.
 */
#include "ObjectFolder.h"

#include "Calculation.h"
#include "Checks.h"
#include "FileIoError.h"
#include "NaturalOrder.h"
#include "PlatformFile.h"
#include "ProjectFile.h"

#include <algorithm>
#include <cerrno>

namespace zorvik {
namespace {

bool isProjectName(const std::string& name)
{
    // Setting bit 0x20 lowers an ASCII capital, so "a.ZV" matches; a bare ".zv", three characters
    // long, does not.
    return name.size() > 3 && name[name.size() - 3] == '.' && (name[name.size() - 2] | 0x20) == 'z' &&
           (name[name.size() - 1] | 0x20) == 'v';
}

} // namespace

std::vector<std::string> ListObjectProjects(const std::string& folder)
{
    std::vector<std::string> names;
    if (platform::listFiles(folder, names) != 0) {
        const FileIoError error = FileIoError::fromErrno(errno, folder, true);
        throw ObjectFolderError("папку объекта не прочитать: " + std::string(error.what()));
    }
    std::erase_if(names, [](const std::string& name) { return !isProjectName(name); });
    if (names.empty())
        throw ObjectFolderError("в папке объекта нет файлов проектов (*.zv)");
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Labels that tie in both directions fall back to comparing the names themselves, so the
        // result does not depend on the order the folder was listed in.
        return NaturalLess(ProjectLabel(a), ProjectLabel(b)) ||
               (!NaturalLess(ProjectLabel(b), ProjectLabel(a)) && a < b);
    });
    const std::string prefix = folder.empty() || platform::isSeparator(folder.back()) ? folder : folder + '/';
    for (std::string& name : names)
        name = prefix + name;
    return names;
}

std::string OpenAndCheckProject(const std::string& path, ProjectData& data, EditTexts& edits)
{
    try {
        ProjectDataTarget target(data, edits);
        OpenProjectFile(path, data, target);
        // The first page that fails ends the checks, and its message is returned; an empty string
        // means success.
        for (auto check : {CheckSystemPage, CheckSectionPage}) {
            const GoStepOutcome outcome = check(data, edits);
            if (!outcome.passed())
                return outcome.message->caption + ": " + outcome.message->text;
        }
    } catch (const ZorvikError& e) {
        return e.what();
    }
    return {};
}

AlbumProject LoadAlbumProject(const std::string& path)
{
    AlbumProject project;
    project.label = ProjectLabel(path);
    EditTexts edits{};
    project.error = OpenAndCheckProject(path, project.data, edits);
    // Results are computed only for data that passed the checks.
    if (!project.error.empty())
        return project;
    try {
        ComputeResults(project.data);
        // Reached only when ComputeResults returns, so a throw sets the error and not this flag.
        project.computed = true;
    } catch (const ZorvikError& e) {
        project.error = e.what();
    }
    return project;
}

} // namespace zorvik
