#include "ErrorDisplay.h"

namespace zorvik {

QString errorBoxText(const char* what)
{
    QString text = QString::fromUtf8(what);
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void showDefaultError(MessageSink& messages, const std::exception& error)
{
    messages.showError(errorBoxText(error.what()));
}

} // namespace zorvik
