#include "QtAlbumChooser.h"

#include <QApplication>
#include <QFileDialog>

namespace zorvik {

QWidget* QtAlbumChooser::parent() const
{
    // Over the window that asked, when none was given.
    return m_parent != nullptr ? m_parent : QApplication::activeWindow();
}

std::optional<QString> QtAlbumChooser::chooseObjectFolder(const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent(), QString::fromUtf8("Папка объекта"), start);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QString> QtAlbumChooser::chooseAlbumFile(const QString& proposed)
{
    QFileDialog dialog(parent(), QString::fromUtf8("Сохранить альбом"), proposed,
                       QString::fromUtf8("Документ PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without its extension still gives a PDF file.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace zorvik
