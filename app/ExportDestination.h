#pragma once

#include "ExportChooser.h"
#include "SheetExport.h"

#include <QString>

#include <span>

namespace zorvik {

// One filter of the export dialog: its text and the format it writes, under
// the file name extension it adds.
struct ExportFilter {
    const char* text;
    ExportFormat format;
    const char* extension;
};

// The export dialog's filters, in the order it lists them.
std::span<const ExportFilter> ExportFilters();

// Where the next export goes and in which format: the folder last used (the
// project's after it was opened or saved, the export's after an export), the
// project's name, and the filter chosen last.
class ExportDestination {
public:
    // The dialog starts in the current folder and proposes no name.
    ExportDestination();

    // The project was opened from or saved to `projectFile`.
    void setProjectFile(const QString& projectFile);

    ExportDialogStart dialogStart() const;

    // The file an accepted dialog asks for, with the filter's extension added
    // unless the typed name ends in it, and the filter's format. The folder and
    // the filter are offered again next time.
    struct Target {
        QString path;
        ExportFormat format;
    };
    Target accept(const ExportDialogChoice& choice);

private:
    QString m_folder;
    QString m_name;
    int m_filter = 0;
};

} // namespace zorvik
