#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik {

// Where an open puts the mode line and the numbers it reads. The window answers
// with its radio buttons and edits; ProjectDataTarget answers for programs that
// have no window.
class ProjectOpenTarget {
public:
    virtual ~ProjectOpenTarget() = default;
    // Sets the riser (first) or section (second) radio button. The two form one
    // group: checking one clears the other.
    virtual void setRiserButton(bool checked) = 0;
    virtual void setSectionButton(bool checked) = 0;
    virtual void setEditText(InputField field, const std::string& text) = 0;
};

// Writes the project file: "TRUE" or "FALSE" for riser mode, then each of the
// nine inputs times 1000 in the general number form with a point, CR LF after
// every line. The previous file is replaced only once the new one is complete.
// A value the open could not read back (an infinity, or a thousandfold whose
// 15 digits lie beyond the double range) raises FloatOverflowError, a NaN
// FloatInvalidOperationError, before the file is touched.
void SaveProjectFile(const std::string& path, const ProjectData& data);

// Reads a project file into the fields and the target: the mode line sets the
// radio buttons ("TRUE" riser, "FALSE" section, anything else neither), then
// each number divided by 1000 goes into its field and, with a point, into its
// edit. A failing line raises its error; what the earlier lines set stays.
void OpenProjectFile(const std::string& path, ProjectData& data, ProjectOpenTarget& target);

// The name of the sheet bitmap saved beside a project file: the project file's
// name less its last two characters, then "bmp" (p.zv -> p.bmp, p.txt -> p.tbmp).
std::string SheetBitmapName(const std::string& projectPath);

// The radio buttons as ProjectData's mode flags, and the edits as texts.
class ProjectDataTarget : public ProjectOpenTarget {
public:
    ProjectDataTarget(ProjectData& data, EditTexts& edits) : m_data(data), m_edits(edits) {}

    void setRiserButton(bool checked) override;
    void setSectionButton(bool checked) override;
    void setEditText(InputField field, const std::string& text) override;

private:
    ProjectData& m_data;
    EditTexts& m_edits;
};

} // namespace zorvik
