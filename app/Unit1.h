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
class TForm2;

// The main window: the maker's logo and the program's title over a wizard of
// four pages, with "<< Назад" and "Вперед >>" under it. It owns the project's
// data for the whole run. Closing it ends the program.
class TForm1 : public QWidget, private ProjectOpenTarget {
    Q_OBJECT

public:
    TForm1(MessageSink& messages, FileChooser& files, QWidget* parent = nullptr);
    ~TForm1() override;

    // The preview window, which is created after this one.
    void setPreviewWindow(TForm2& form2);

    const ProjectData& projectData() const { return m_data; }

    // The event handlers, each named after the control and event it was made for.
    void FormActivate();
    void TabSheet1Show();
    void TabSheet2Show(); // serves the section page too
    void TabSheet4Show();
    void Button_BackClick();
    void Button_GoClick();
    void SpeedButton1Click(); // "ОТКРЫТЬ"
    void SpeedButton2Click(); // "НАЧАТЬ"
    void SpeedButton3Click(); // both "ВЫХОД" buttons
    void SpeedButton4Click(); // "ПЕЧАТЬ"
    void SpeedButton6Click(); // "СОХРАНИТЬ"
    void RadioButton1Click(); // either radio button becoming checked

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An open sets the radio buttons and the edits through these.
    void setRiserButton(bool checked) override;
    void setSectionButton(bool checked) override;
    void setEditText(InputField field, const std::string& text) override;

    // The controls of the start page and of the window itself, then the rest.
    void createControls(bool startPage);
    void connectClicks(bool startPage);
    void ensurePages();
    template <typename T>
    T* control(const char* name) const;

    // The calculation behind the section page's "Вперед >>".
    void composeSheet();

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
    TForm2* m_form2 = nullptr;
    ProjectData m_data;
    bool m_activated = false;
    bool m_pagesBuilt = false;
    bool m_pagesQueued = false;

    QStackedWidget* PageControl1 = nullptr;
    std::array<QWidget*, kPageCount> m_pages{};
    QPushButton* Button_Go = nullptr;
    QPushButton* Button_Back = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QButtonGroup* m_modeGroup = nullptr;
    QWidget* Label10 = nullptr;
    std::array<QLineEdit*, kInputCount> m_edits{};
};

} // namespace zorvik
