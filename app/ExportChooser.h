#pragma once

#include <QString>

#include <optional>

namespace zorvik {

// What the export dialog opens with: the folder it shows, the file name it
// proposes and which of its filters is selected (an index into ExportFilters()).
struct ExportDialogStart {
    QString folder;
    QString fileName;
    int filter = 0;
};

// What the user chose in it: the file as typed, under the filter then selected.
struct ExportDialogChoice {
    QString path;
    int filter = 0;
};

// The preview window's export dialog. The program gives the window the one that
// runs a real dialog; tests give it one that answers from a script.
class ExportChooser {
public:
    virtual ~ExportChooser() = default;

    // The file to export the sheet to, or nothing when the user cancels.
    virtual std::optional<ExportDialogChoice> chooseExportFile(const ExportDialogStart& start) = 0;
};

} // namespace zorvik
