#pragma once

#include "Cli.h"

#include <QDate>

#include <span>
#include <string>
#include <vector>

namespace zorvik {

// "sheet" and "pdf": the project's result sheet as a bitmap or printed to a PDF
// file, composed and printed by the same code as the window's. They need a Qt
// application object on the offscreen platform.
std::vector<CliCommand> SheetCommands();

// The day a note is dated: today, or the day SOURCE_DATE_EPOCH names, so that
// a note made again from the same projects can be the same.
QDate NoteDate();

// "album": an object's projects as one PDF document (AlbumCommand.cpp).
int RunAlbumCommand(std::span<const std::string> args, std::ostream& err);

} // namespace zorvik
