#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik {

// One project of an object's album: its label, and either its computed data or
// the error that kept it out, in the words the CLI reports it with.
struct AlbumProject {
    std::string label;
    bool computed = false;
    ProjectData data; // the inputs and results when `computed`
    std::string error;
};

} // namespace zorvik
