#pragma once

#include "FileChooser.h"

#include <QFileDialog>

#include <memory>

namespace zorvik {

// Runs a kept file dialog over the active window: the chosen file, offered
// again next time, or nothing when the user cancels.
std::optional<QString> RunFileDialog(QFileDialog& dialog);

// OpenDialog1 and SaveDialog1 as Qt file dialogs. Each dialog is built when it
// is first wanted (a file dialog takes longer to build than the whole main
// window) and then kept for the whole run, so it offers the file name it
// returned last.
class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr);
    ~QtFileChooser() override;

    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

    QFileDialog& openDialog();
    QFileDialog& saveDialog();

private:
    QWidget* m_parent;
    std::unique_ptr<QFileDialog> m_openDialog;
    std::unique_ptr<QFileDialog> m_saveDialog;
};

} // namespace zorvik
