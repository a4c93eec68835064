#pragma once

#include "AlbumProject.h"
#include "Errors.h"
#include "ProjectData.h"

#include <string>
#include <vector>

namespace zorvik {

// An object's folder that gives no album: it cannot be read, or holds no project.
class ObjectFolderError : public ZorvikError {
public:
    using ZorvikError::ZorvikError;
};

// The project files directly in the object's folder ("*.zv", the extension in
// any case; subfolders are not entered), as paths in the natural order of their
// labels. Raises ObjectFolderError.
std::vector<std::string> ListObjectProjects(const std::string& folder);

// Opens the file as the window does, then presses "Вперед >>" on the system and
// the section page without touching an edit. "" when both pages pass, else
// what stopped it: the refused field and its message, or the error's text.
std::string OpenAndCheckProject(const std::string& path, ProjectData& data, EditTexts& edits);

// A project of the album: opened and checked as above, then computed.
AlbumProject LoadAlbumProject(const std::string& path);

} // namespace zorvik
