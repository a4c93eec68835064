#include "QtFileChooser.h"
#include "QtTranslations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QWindow>

namespace zorvik {

namespace {

// Project files are listed whatever the case of their extension: the save
// dialog's pattern is "*.ZV", and the files users have end in ".zv".
void listEitherCase(QFileDialog& dialog)
{
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
}

} // namespace

std::optional<QString> RunFileDialog(QFileDialog& dialog)
{
    // The dialogs live for the whole run without a parent widget; the window
    // manager is told they belong to the active window, so they stay on top of it.
    if (QWidget* owner = QApplication::activeWindow(); owner && owner != &dialog) {
        dialog.winId();
        if (dialog.windowHandle() && owner->windowHandle())
            dialog.windowHandle()->setTransientParent(owner->windowHandle());
    }
    const int result = dialog.exec();
    // Enter pressed while the name box's completion list is shown closes the
    // dialog but not the list, which would stay over the main window and take
    // the user's next click.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>())
        if (QAbstractItemView* list = completer->popup(); list && list->isVisible())
            list->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    // Offered again the next time the dialog opens.
    dialog.selectFile(chosen.first());
    return chosen.first();
}

QtFileChooser::QtFileChooser(QWidget* parent) : m_parent(parent)
{
}

QtFileChooser::~QtFileChooser() = default;

QFileDialog& QtFileChooser::openDialog()
{
    EnsureQtTranslations();
    if (!m_openDialog) {
        m_openDialog = std::make_unique<QFileDialog>(m_parent);
        QFileDialog& dialog = *m_openDialog;
        dialog.setObjectName(QStringLiteral("OpenDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name of a missing file is accepted; the open then reports "File not found".
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("ZORVIK data file (*.zv)"));
        dialog.setDefaultSuffix(QStringLiteral("zv"));
        listEitherCase(dialog);
    }
    return *m_openDialog;
}

QFileDialog& QtFileChooser::saveDialog()
{
    EnsureQtTranslations();
    if (!m_saveDialog) {
        m_saveDialog = std::make_unique<QFileDialog>(m_parent);
        QFileDialog& dialog = *m_saveDialog;
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setWindowTitle(QString::fromUtf8("Сохранить проект"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilter(QStringLiteral("ZORVIK data file (*.ZV)"));
        dialog.setDefaultSuffix(QStringLiteral("zv"));
        listEitherCase(dialog);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *m_saveDialog;
}

std::optional<QString> QtFileChooser::chooseFileToOpen()
{
    return RunFileDialog(openDialog());
}

std::optional<QString> QtFileChooser::chooseFileToSave()
{
    return RunFileDialog(saveDialog());
}

} // namespace zorvik
