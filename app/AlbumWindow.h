#pragma once

#include "AlbumProject.h"
#include "ObjectCard.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QScrollArea;
class QTimer;
class QTreeWidget;

namespace zorvik {

class AlbumChooser;
class AlbumPages;
class MessageSink;
class PrintDialogs;

// The object's album: the user picks the object's folder, sees and edits its
// card, sees every project found with what became of it, and previews, prints
// or exports the album, with or without the calculation notes.
class AlbumWindow : public QWidget {
    Q_OBJECT

public:
    AlbumWindow(MessageSink& messages, PrintDialogs& dialogs, AlbumChooser& chooser, QWidget* parent = nullptr);
    ~AlbumWindow() override;

    // What its controls do.
    void chooseFolder();
    // Lists the projects of `folder` and reads its card; raises what stops the
    // listing, and a damaged card's error after the projects are listed.
    void openFolder(const QString& folder);
    void saveCard();
    void printAlbum();
    void exportAlbum();
    void showPage(int index);
    void nextPage();
    void previousPage();
    void zoomToFit();
    void zoomToActualSize();
    void zoomBy(qreal factor);
    // Whether each page is shown whole, whatever the window's size.
    bool fitsPages() const { return m_fitting; }

    const QString& folder() const { return m_folder; }
    bool addsNotes() const;
    void setAddsNotes(bool adds);
    // The album as the window would print it now, or nullptr before a folder.
    const AlbumPages* pages();
    int pageIndex() const { return m_pageIndex; }
    qreal zoom() const { return m_zoom; }

signals:
    // The user chose an object's folder, or ticked or cleared the notes' box.
    void folderOpened(const QString& folder);
    void addsNotesChanged(bool adds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createControls();
    QPushButton* addButton(const char* name, const char* text, const char* keys, const char* description);
    // The album is made again from the projects, the card's fields and the box;
    // the list and the preview follow.
    void albumChanged();
    void fillList();
    void showCard();
    void cardEdited();
    void renderPage();
    void updateControls();
    QPrinter& printer();

    MessageSink& m_messages;
    PrintDialogs& m_dialogs;
    AlbumChooser& m_chooser;
    std::unique_ptr<QPrinter> m_printer;

    QString m_folder;
    std::vector<std::string> m_files;
    std::vector<AlbumProject> m_projects;
    ObjectCard m_card;
    // Why the card cannot be used: it is damaged or cannot be read. Its fields
    // are then neither shown nor written, so nothing of it is lost.
    QString m_cardProblem;
    bool m_cardChanged = false;
    std::unique_ptr<AlbumPages> m_pages;
    bool m_pagesStale = false;
    int m_pageIndex = 0;
    qreal m_zoom = 1;
    // Until the user zooms, each page is shown whole in the view.
    bool m_fitting = true;

    QLineEdit* m_folderEdit = nullptr;
    std::array<QLineEdit*, kCardFieldCount> m_cardEdits{};
    QLabel* m_cardState = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_listState = nullptr;
    QCheckBox* m_notesBox = nullptr;
    QLabel* m_pageLabel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QLabel* m_pageImage = nullptr;
    QTimer* m_cardTimer = nullptr;
};

} // namespace zorvik
