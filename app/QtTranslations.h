#pragma once

namespace zorvik {

// Gives Qt's own texts (the file, print and page-setup dialogs, their questions
// and buttons, the message boxes' buttons) in the user's language, the first
// time a dialog or a box of Qt's is about to be made: nothing at start-up needs
// them. Reads them from the folder beside the program, where the Windows package
// puts them, or else from Qt's own. Needs the application object.
void EnsureQtTranslations();

} // namespace zorvik
