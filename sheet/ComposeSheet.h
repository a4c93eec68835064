#pragma once

#include "ProjectData.h"
#include "SheetScene.h"
#include "SheetTemplate.h"

#include <QString>

namespace zorvik {

class SheetPicture;

// The folder of the running program's executable, with a trailing separator.
// Needs the application object.
QString ProgramFolder();

// Composes the result sheet into `picture`: empties it, computes the results of
// the current kind of object, chooses the template by the floor or compensator
// count, reads it from `programFolder` and writes every value of its layout with
// the locale's decimal separator. A count with no template of its own (2.5)
// leaves the picture empty and is no error. Raises the calculation's FloatError
// or the template's SheetFileError; the picture then stays empty. The picture
// receives the finished sheet in one piece, and the scene it was made from.
void ComposeSheet(ProjectData& data, SheetPicture& picture, const QString& programFolder = ProgramFolder());

// The same with a given decimal separator in place of the locale's, for programs
// that are told which one to use.
void ComposeSheetWithSeparator(ProjectData& data, SheetPicture& picture, char separator,
                               const QString& programFolder = ProgramFolder());

} // namespace zorvik
