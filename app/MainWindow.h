#pragma once

#include "Checks.h"
#include "ProjectData.h"
#include "ProjectFile.h"
#include "WindowLayout.h"

#include <QWidget>

#include <array>
#include <string>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace zorvik {

class FileChooser;
class MessageSink;
class PreviewWindow;

// The main window: the maker's logo and the program's title over a wizard of
// four pages, with "<< Назад" and "Вперед >>" under it. It owns the project's
// data for the whole run. Closing it ends the program.
class MainWindow : public QWidget, private ProjectOpenTarget {
    Q_OBJECT

public:
    MainWindow(MessageSink& messages, FileChooser& files, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The preview window, which is created after this one.
    void setPreviewWindow(PreviewWindow& preview);

    const ProjectData& projectData() const { return m_data; }

    // What the window does when it is first shown, when a page is entered, and
    // when its buttons are clicked.
    void showStartPage();
    void prepareStartPage();
    void prepareInputPage(); // the system page and the section page
    void prepareResultPage();
    void goBack();
    void goForward();
    void openProject();
    // What an accepted open dialog does with the file chosen; also the open of
    // a project named on the command line. Raises the file's errors.
    void openProjectFile(const QString& path);
    // The same once the event loop runs, with a failure in the default error
    // box over the page shown: the open of a project named on the command line,
    // which is what opening a project from the desktop calls, and of one
    // dropped on the window.
    void openOnStart(const QString& path);
    void start();
    void quit(); // both "ВЫХОД" buttons
    void showPreview();
    void saveProject();
    void showModeFields(); // either mode button becoming checked
    void openAlbum();

signals:
    // The user asked for the object's album; the program shows its window.
    void albumRequested();

public:

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // An open sets the radio buttons and the edits through these.
    void setRiserButton(bool checked) override;
    void setSectionButton(bool checked) override;
    void setEditText(InputField field, const std::string& text) override;

    // The controls the start page shows, its own and the window's visible ones;
    // then the rest.
    void createControls(bool startPage);
    void connectClicks(bool startPage);
    void ensurePages();
    template <typename T>
    T* control(const char* name) const;

    // The calculation behind the section page's "Вперед >>".
    void composeSheet();

    // Where typing belongs when the page shows, if anywhere.
    QWidget* typingTarget(Page page);
    void setModeButton(QRadioButton* button, bool checked);
    void modeButtonToggled(bool checked);
    QLineEdit* edit(InputField field) const { return m_edits[indexOf(field)]; }
    EditTexts editTexts();
    // Applies a check step's outcome; false when it refused an input.
    bool applyCheck(const GoStepOutcome& outcome);
    Page activePage() const;
    void setActivePage(Page page);

    MessageSink& m_messages;
    FileChooser& m_files;
    PreviewWindow* m_preview = nullptr;
    ProjectData m_data;
    bool m_activated = false;
    bool m_pagesBuilt = false;
    bool m_pagesQueued = false;

    QStackedWidget* m_pageArea = nullptr;
    std::array<QWidget*, kPageCount> m_pages{};
    QPushButton* m_goButton = nullptr;
    QPushButton* m_backButton = nullptr;
    QRadioButton* m_riserButton = nullptr;
    QRadioButton* m_sectionButton = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QWidget* m_sectionLengthLabel = nullptr;
    std::array<QLineEdit*, kInputCount> m_edits{};
};

} // namespace zorvik
