#pragma once

#include "ExportChooser.h"

#include <QFileDialog>

#include <memory>

namespace zorvik {

// The export dialog as a Qt file dialog, "Экспорт чертежа", built when it is
// first wanted and kept for the run.
class QtExportChooser : public ExportChooser {
public:
    explicit QtExportChooser(QWidget* parent = nullptr);
    ~QtExportChooser() override;

    std::optional<ExportDialogChoice> chooseExportFile(const ExportDialogStart& start) override;

    QFileDialog& dialog();

private:
    QWidget* m_parent;
    std::unique_ptr<QFileDialog> m_dialog;
};

} // namespace zorvik
