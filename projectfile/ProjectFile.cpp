#include "ProjectFile.h"

#include "ExtendedMath.h"
#include "NumberText.h"
#include "TextLineFile.h"

namespace zorvik {

namespace {

constexpr Extended kStoredScale = 1000;

} // namespace

void SaveProjectFile(const std::string& path, const ProjectData& data)
{
    TextLineFile file = TextLineFile::openForWriting(path);
    file.WriteFlagLine(data.RiserMode);
    for (const InputField field : kAllInputs)
        file.WriteTextLine(FormatNumber(mul(data.input(field), kStoredScale), '.'));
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
