#pragma once

namespace zorvik {

// Makes the faces the sheet and the windows are drawn in known to Qt when the
// program carries them itself: the Windows build does, since Windows has no
// Liberation Sans or DejaVu Sans, and without them the values on the sheet
// would be lettered in whatever face the system offers instead. A build that
// finds the faces on its system (Linux, through fontconfig) carries none, and
// this does nothing. Needs the application object.
void RegisterBundledFonts();

} // namespace zorvik
