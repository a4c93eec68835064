/*
 * Turns a caught exception's what() text into error box wording and hands it to the MessageSink.
 */
#include "ErrorDisplay.h"

#include "Errors.h"

namespace zorvik {

QString errorBoxText(const char* what)
{
    return QString::fromStdString(ErrorBoxText(what));
}

void showDefaultError(MessageSink& messages, const std::exception& error)
{
    messages.showError(errorBoxText(error.what()));
}

} // namespace zorvik
