#pragma once

#include <QString>

#include <optional>

namespace zorvik {

// The album window's two file dialogs. The program gives the window the one
// that runs real dialogs; tests give it one that answers from a script.
class AlbumChooser {
public:
    virtual ~AlbumChooser() = default;
    // The object's folder, the dialog opening at `start`; nothing when the user
    // cancels.
    virtual std::optional<QString> chooseObjectFolder(const QString& start) = 0;
    // The PDF file to write the album to, `proposed` offered; nothing when the
    // user cancels.
    virtual std::optional<QString> chooseAlbumFile(const QString& proposed) = 0;
};

} // namespace zorvik
