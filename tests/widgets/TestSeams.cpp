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

std::optional<QString> next(std::deque<std::optional<QString>>& answers, const char* dialog)
{
    if (answers.empty())
        throw std::logic_error(std::string("the test gave no answer for ") + dialog);
    std::optional<QString> answer = answers.front();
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
