/*
 * Stands in for message boxes and file dialogs without opening a window: messages are appended to
 * a list, and each dialog question takes the front entry of its own queue, so tests queue answers
 * in the order the questions come.
 */
#include "TestSeams.h"

#include <stdexcept>

void RecordingMessageSink::showInputMessage(const QString& caption, const QString& text)
{
    boxes.append({Kind::Input, caption, text});
}

void RecordingMessageSink::showError(const QString& text)
{
    boxes.append({Kind::Error, QString(), text});
}

namespace {

// An empty queue throws, while a queued nullopt is a valid answer meaning Cancel.
template <typename Answer>
std::optional<Answer> next(std::deque<std::optional<Answer>>& answers, const char* dialog)
{
    if (answers.empty())
        throw std::logic_error(std::string("the test gave no answer for ") + dialog);
    std::optional<Answer> answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<QString> ScriptedFileChooser::chooseFileToOpen()
{
    return next(openAnswers, "OpenDialog1");
}

std::optional<QString> ScriptedFileChooser::chooseFileToSave()
{
    return next(saveAnswers, "SaveDialog1");
}

std::optional<zorvik::ExportDialogChoice>
ScriptedExportChooser::chooseExportFile(const zorvik::ExportDialogStart& start)
{
    // Recorded before the answer is taken, so the start is kept even when next() throws.
    starts.append(start);
    return next(answers, "ExportDialog");
}
