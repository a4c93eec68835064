#pragma once

#include <QString>

#include <optional>

namespace zorvik {

// The main window's two file dialogs. The program gives the window the one that
// runs real dialogs; tests give it one that answers from a script.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The project file to open (OpenDialog1), or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToOpen() = 0;

    // The project file to save to (SaveDialog1), or nothing when the user cancels.
    virtual std::optional<QString> chooseFileToSave() = 0;
};

} // namespace zorvik
