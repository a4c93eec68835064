#include "ProjectFile.h"

#include "ExtendedMath.h"
#include "NumberText.h"
#include "TextLineFile.h"

#include <array>
#include <cmath>

namespace zorvik {

namespace {

constexpr Extended kStoredScale = 1000;

// The line of one input. A value whose line the open could not read back is
// refused with the error of the step that cannot store it: an infinity (a
// refused input such as "1e5200" leaves one in its field) would be written as
// "INF", and a thousandfold whose 15 digits round beyond the largest double
// as a number that overflows when it is read.
std::string storedLine(double value)
{
    if (std::isnan(value))
        throw FloatInvalidOperationError();
    if (std::isinf(value))
        throw FloatOverflowError();
    std::string line = FormatNumber(mul(value, kStoredScale), '.');
    toDouble(ParseNumber(line).value);
    return line;
}

} // namespace

void SaveProjectFile(const std::string& path, const ProjectData& data)
{
    // Every line is formed before the file is opened, so a refused value
    // leaves the previous file and no new one.
    std::array<std::string, kInputCount> lines;
    for (const InputField field : kAllInputs)
        lines[indexOf(field)] = storedLine(data.input(field));

    TextLineFile file = TextLineFile::openForWriting(path);
    file.WriteFlagLine(data.RiserMode);
    for (const std::string& line : lines)
        file.WriteTextLine(line);
    file.close();
}

void OpenProjectFile(const std::string& path, ProjectData& data, ProjectOpenTarget& target)
{
    TextLineFile file = TextLineFile::openForReading(path);
    const std::string mode = file.ReadTextLine();
    target.setRiserButton(mode == "TRUE");
    target.setSectionButton(mode == "FALSE");
    for (const InputField field : kAllInputs) {
        const double stored = toDouble(file.ReadNumberLine());
        const Extended q = div(stored, kStoredScale);
        data.input(field) = toDouble(q);
        target.setEditText(field, FormatNumber(q, '.'));
    }
    file.close();
}

std::string SheetBitmapName(const std::string& projectPath)
{
    // Two characters, not two bytes: step back over UTF-8 continuation bytes.
    std::size_t end = projectPath.size();
    for (int removed = 0; removed < 2 && end > 0; ++removed) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(projectPath[end]) & 0xC0) == 0x80)
            --end;
    }
    return projectPath.substr(0, end) + "bmp";
}

void ProjectDataTarget::setRiserButton(bool checked)
{
    m_data.RiserMode = checked;
    if (checked)
        m_data.SectionMode = false;
}

void ProjectDataTarget::setSectionButton(bool checked)
{
    m_data.SectionMode = checked;
    if (checked)
        m_data.RiserMode = false;
}

void ProjectDataTarget::setEditText(InputField field, const std::string& text)
{
    m_edits[indexOf(field)] = text;
}

} // namespace zorvik
