#pragma once

#include "ExportChooser.h"
#include "FileChooser.h"
#include "MessageSink.h"

#include <QList>
#include <QString>

#include <deque>
#include <optional>

// A message sink that records every box and answers it at once.
class RecordingMessageSink : public zorvik::MessageSink {
public:
    enum class Kind { Input, Error };
    struct Box {
        Kind kind;
        QString caption;
        QString text;
    };

    void showInputMessage(const QString& caption, const QString& text) override;
    void showError(const QString& text) override;

    QList<Box> boxes;
};

// A file chooser that answers from a script: a file name, or nothing for Cancel.
// An unscripted question is an error, which the window's error display shows.
class ScriptedFileChooser : public zorvik::FileChooser {
public:
    std::optional<QString> chooseFileToOpen() override;
    std::optional<QString> chooseFileToSave() override;

    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
};

// An export dialog that answers from a script (a choice, or nothing for Cancel)
// and records what each dialog opened with. An unscripted question is an error.
class ScriptedExportChooser : public zorvik::ExportChooser {
public:
    std::optional<zorvik::ExportDialogChoice> chooseExportFile(const zorvik::ExportDialogStart& start) override;

    std::deque<std::optional<zorvik::ExportDialogChoice>> answers;
    QList<zorvik::ExportDialogStart> starts;
};
