#pragma once

#include "FileChooser.h"

#include <QFileDialog>

namespace zorvik {

// OpenDialog1 and SaveDialog1 as Qt file dialogs. Each dialog is kept for the
// whole run, so it offers the file name it returned last.
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr);

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

    QFileDialog& openDialog() { return m_openDialog; }
    QFileDialog& saveDialog() { return m_saveDialog; }

private:
    QFileDialog m_openDialog;
    QFileDialog m_saveDialog;
};

} // namespace zorvik
