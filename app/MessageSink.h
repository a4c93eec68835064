#pragma once

#include <QString>

namespace zorvik {

// Where a window shows its message boxes. The program gives the windows the one
// that opens real boxes; tests give them one that records and answers at once.
class MessageSink {
public:
    virtual ~MessageSink() = default;

    // A refused input: the field's caption as the title, the message as the
    // text, one OK button and no icon.
    virtual void showInputMessage(const QString& caption, const QString& text) = 0;

    // The default error display: the application's title, the error icon and
    // one OK button. `text` already ends with its full stop.
    virtual void showError(const QString& text) = 0;
};

} // namespace zorvik
