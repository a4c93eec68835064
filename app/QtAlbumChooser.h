#pragma once

#include "AlbumChooser.h"

class QWidget;

namespace zorvik {

// The album window's dialogs as Qt's own folder and save dialogs.
class QtAlbumChooser : public AlbumChooser {
public:
    explicit QtAlbumChooser(QWidget* parent = nullptr) : m_parent(parent) {}

    std::optional<QString> chooseObjectFolder(const QString& start) override;
    std::optional<QString> chooseAlbumFile(const QString& proposed) override;

private:
    QWidget* parent() const;

    QWidget* m_parent;
};

} // namespace zorvik
