#pragma once

#include "ExportDestination.h"
#include "ProjectData.h"
#include "SheetImage.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QPrinter;
class QScrollArea;

namespace zorvik {

class ExportChooser;
class MessageSink;
class NotePages;
class PrintDialogs;

// The preview window: hidden from start-up until the result page shows it; it
// shows the result sheet in a scrollable area and prints it. Closing it only
// hides it, so it keeps its sheet and where it was scrolled to.
class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    // When the window makes its scroll area and buttons: at once, or when it
    // is first used, so that a program can start without them.
    enum class Controls { AtOnce, WhenFirstUsed };

    // `messages` is where the default error display of its handlers goes;
    // `dialogs` runs the print and printer setup dialogs.
    PreviewWindow(MessageSink& messages, PrintDialogs& dialogs, QWidget* parent = nullptr,
                  Controls controls = Controls::AtOnce);
    // A window that runs the platform's own printer dialogs.
    explicit PreviewWindow(MessageSink& messages, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    SheetPicture& sheet();
    // Makes the controls now if they are not made yet.
    void makeControls();

    // The export dialog runs through `chooser` from now on, in place of the
    // platform's own file dialog.
    void setExportChooser(ExportChooser& chooser);
    // The project was opened from or saved to this file: the export dialog
    // opens in its folder and proposes its name.
    void setProjectFile(const QString& projectFile);
    // The project the sheet is composed from, for its calculation note.
    void setProjectData(const ProjectData& data);

    // Whether ПЕЧАТЬ and the PDF export add the calculation note after the
    // sheet: the check box "С расчётной запиской".
    bool addsNote() const;
    void setAddsNote(bool adds);
    // The same, asked of `source` only when first needed (the check box is
    // made, or a print asks), so that reading a choice kept from the last run
    // costs the program's start nothing.
    void setAddsNoteFrom(std::function<bool()> source);

signals:
    // The user ticked or cleared the check box.
    void addsNoteChanged(bool adds);

public:
    // Whether the last composition found no drawing for the project (a count
    // with no template): the window then says so in place of the sheet, and
    // there is nothing to print or export.
    void setSheetMissing(bool missing);

    // What its buttons do.
    void printSheet();
    void printerSettings();
    void closePreview();
    void exportSheet();
    // The sheet as large as the window shows it whole, or at one screen pixel
    // per sheet pixel, as it opens.
    void zoomToFit();
    void zoomToActualSize();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PreviewWindow(MessageSink& messages, std::unique_ptr<PrintDialogs> ownDialogs, QWidget* parent);
    void createControls();
    void placeControls();
    QPrinter& printer();
    void zoomBy(qreal factor, std::optional<QPoint> anchor = std::nullopt);
    void setZoom(qreal zoom, std::optional<QPoint> anchor);
    void updateButtons();
    // The calculation note to print or export after the sheet, when the user
    // asked for one and there is a project; raises what the calculation raises.
    std::optional<NotePages> notePages() const;

    MessageSink& m_messages;
    std::unique_ptr<PrintDialogs> m_ownDialogs;
    PrintDialogs& m_dialogs;
    // One printer for the whole run, so that what the printer settings and the
    // print dialog chose holds for every later print.
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<ExportChooser> m_ownExportChooser;
    ExportChooser* m_exportChooser = nullptr;
    ExportDestination m_exportDestination;
    QString m_projectFile;
    std::optional<ProjectData> m_data;

    bool m_placed = false;

    QScrollArea* m_scrollArea = nullptr;
    SheetImage* m_sheetImage = nullptr;
    QCheckBox* m_noteBox = nullptr;
    mutable bool m_addsNote = false;
    mutable std::function<bool()> m_addsNoteSource;
    // The buttons are found by their object names.
};

} // namespace zorvik
