#pragma once

#include "MessageSink.h"

namespace zorvik {

// Modal message boxes over whichever window of the program is active.
class QtMessageSink : public MessageSink {
public:
    void showInputMessage(const QString& caption, const QString& text) override;
    void showError(const QString& text) override;
};

} // namespace zorvik
