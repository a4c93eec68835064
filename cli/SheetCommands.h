#pragma once

#include "Cli.h"

#include <vector>

namespace zorvik {

// "sheet" and "pdf": the project's result sheet as a bitmap or printed to a PDF
// file, composed and printed by the same code as the window's. They need a Qt
// application object on the offscreen platform.
std::vector<CliCommand> SheetCommands();

} // namespace zorvik
