/*
 * Asks where to export the drawing and in which format, through one Qt save dialog that is reused
 * for each request. Every request sets the folder, filter and file name anew, and the filter the
 * user picked goes back as its index in the order of ExportFilters().
 */
#include "QtExportChooser.h"

#include "ExportDestination.h"
#include "QtFileChooser.h"
#include "QtTranslations.h"

namespace zorvik {

QtExportChooser::QtExportChooser(QWidget* parent) : m_parent(parent)
{
}

QtExportChooser::~QtExportChooser() = default;

QFileDialog& QtExportChooser::dialog()
{
    EnsureQtTranslations();
    if (!m_dialog) {
        m_dialog = std::make_unique<QFileDialog>(m_parent);
        QFileDialog& dialog = *m_dialog;
        dialog.setObjectName(QStringLiteral("ExportDialog"));
        dialog.setWindowTitle(QString::fromUtf8("Экспорт чертежа"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        QStringList filters;
        for (const ExportFilter& filter : ExportFilters())
            filters << QString::fromUtf8(filter.text);
        dialog.setNameFilters(filters);
    }
    return *m_dialog;
}

std::optional<ExportDialogChoice> QtExportChooser::chooseExportFile(const ExportDialogStart& start)
{
    QFileDialog& dialog = this->dialog();
    const QStringList filters = dialog.nameFilters();
    dialog.setDirectory(start.folder);
    // value() gives an empty string for an index outside the list, where operator[] would require
    // a valid one.
    dialog.selectNameFilter(filters.value(start.filter));
    dialog.selectFile(start.fileName);
    const std::optional<QString> chosen = RunFileDialog(dialog);
    if (!chosen)
        return std::nullopt;
    return ExportDialogChoice{*chosen, int(filters.indexOf(dialog.selectedNameFilter()))};
}

} // namespace zorvik
