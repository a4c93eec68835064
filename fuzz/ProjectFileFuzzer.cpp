// Opens a project file made of any bytes, as the window's open does. The open
// either fails with "Invalid numeric input" or "Floating point overflow", or
// succeeds; then the project is saved, the saved file opened into a fresh
// project and saved again, and the two saved files must be identical: ten lines
// with CR LF, the first naming the mode the open chose.
//
// A project the open cannot get back from its file must not be saved: a field
// that opened as infinity would be written as "INF", and a field whose
// thousandfold is among the very largest doubles would be written with its 15
// digits rounded up beyond the double range. The save must then fail with
// "Floating point overflow" and leave the file it would have replaced as it was.

#include "Errors.h"
#include "FileIoError.h"
#include "NumberText.h"
#include "PrintableBytes.h"
#include "ProjectData.h"
#include "ProjectFile.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string g_folder;
std::string g_inputPath;
std::string g_firstSavePath;
std::string g_secondSavePath;

[[noreturn]] void fault(const std::string& what)
{
    std::fprintf(stderr, "\n==== project file fault: %s\n", what.c_str());
    std::abort();
}

void writeFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        fault("cannot write the scratch file " + path);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        fault("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void removeScratchFolder()
{
    if (DIR* dir = opendir(g_folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                unlink((g_folder + "/" + name).c_str());
        }
        closedir(dir);
    }
    rmdir(g_folder.c_str());
}

std::string scratchBase()
{
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
        return tmp;
    struct stat info {};
    if (stat("/dev/shm", &info) == 0 && S_ISDIR(info.st_mode) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return "/tmp";
}

std::vector<std::string> linesOf(const std::string& saved)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < saved.size()) {
        const std::size_t end = saved.find("\r\n", start);
        if (end == std::string::npos)
            fault("saved file does not end with CR LF: " + printable(saved));
        lines.push_back(saved.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void checkSavedShape(const std::string& saved, bool riserMode)
{
    const std::vector<std::string> lines = linesOf(saved);
    if (lines.size() != 10 || lines[0] != (riserMode ? "TRUE" : "FALSE"))
        fault("saved file is not the mode line and nine numbers: " + printable(saved));
    for (const std::string& line : lines) {
        for (const char c : line) {
            if (c < 0x21 || c > 0x7e)
                fault("saved file holds a blank, a control or a non-ASCII byte: " + printable(saved));
        }
    }
}

// Whether a field's line, as the number form writes it, would not read back.
bool unreadableWhenSaved(const zorvik::ProjectData& data)
{
    for (const zorvik::InputField field : zorvik::kAllInputs) {
        const double value = data.input(field);
        if (!std::isfinite(value))
            return true;
        const zorvik::ParsedNumber number =
            zorvik::ParseNumber(zorvik::FormatNumber(static_cast<zorvik::Extended>(value) * 1000, '.'));
        if (!number.ok() || std::fabs(number.value) > DBL_MAX)
            return true;
    }
    return false;
}

const std::string kPreviousSave = "an earlier save\r\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = scratchBase() + "/zorvik-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        fault("cannot create a scratch folder from " + pattern);
    g_folder = pattern;
    g_inputPath = g_folder + "/input.zv";
    g_firstSavePath = g_folder + "/first.zv";
    g_secondSavePath = g_folder + "/second.zv";
    std::atexit(removeScratchFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    writeFile(g_inputPath, input);

    zorvik::ProjectData opened;
    zorvik::EditTexts openedEdits;
    zorvik::ProjectDataTarget openedTarget(opened, openedEdits);
    try {
        zorvik::OpenProjectFile(g_inputPath, opened, openedTarget);
    } catch (const zorvik::FileIoError& error) {
        if (error.code() != zorvik::FileIoError::InvalidNumericInput)
            fault("open of " + printable(input) + " failed with " + error.what());
        return 0;
    } catch (const zorvik::FloatOverflowError&) {
        return 0;
    } catch (const zorvik::ZorvikError& error) {
        fault("open of " + printable(input) + " failed with " + error.what());
    }

    writeFile(g_firstSavePath, kPreviousSave);
    const bool mustRefuse = unreadableWhenSaved(opened);
    try {
        zorvik::SaveProjectFile(g_firstSavePath, opened);
    } catch (const zorvik::FloatOverflowError&) {
        if (!mustRefuse)
            fault("the save of " + printable(input) + " was refused");
        if (readFile(g_firstSavePath) != kPreviousSave)
            fault("the refused save of " + printable(input) + " changed the previous file");
        return 0;
    }
    const std::string first = readFile(g_firstSavePath);
    if (mustRefuse)
        fault("the save " + printable(first) + " of " + printable(input) + " cannot open again, yet was written");
    checkSavedShape(first, opened.RiserMode);

    zorvik::ProjectData reopened;
    zorvik::EditTexts reopenedEdits;
    zorvik::ProjectDataTarget reopenedTarget(reopened, reopenedEdits);
    try {
        zorvik::OpenProjectFile(g_firstSavePath, reopened, reopenedTarget);
    } catch (const zorvik::ZorvikError& error) {
        fault("the save " + printable(first) + " of " + printable(input) + " does not open: " + error.what());
    }
    if (reopened.RiserMode != opened.RiserMode || reopened.SectionMode == opened.RiserMode)
        fault("the save " + printable(first) + " of " + printable(input) + " opened in another mode");

    zorvik::SaveProjectFile(g_secondSavePath, reopened);
    const std::string second = readFile(g_secondSavePath);
    if (second != first)
        fault("open " + printable(input) + ", save " + printable(first) + ", open, save " + printable(second));
    return 0;
}
