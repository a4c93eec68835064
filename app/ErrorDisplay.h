#pragma once

#include "MessageSink.h"

#include <QObject>

#include <exception>
#include <type_traits>
#include <utility>

namespace zorvik {

// The application's title: the task-bar text and the title of every error box.
inline constexpr char kApplicationTitle[] = "ZORVIK";

// The text of the error box: the error's own text with a full stop, unless it
// already ends with one.
QString errorBoxText(const char* what);

// The default error display: shows `error` through `messages`.
void showDefaultError(MessageSink& messages, const std::exception& error);

// Runs one event handler of a window. An error escaping it ends the handler
// there and goes to the default error display; the program goes on, and no
// exception ever reaches the Qt event loop.
template <typename Handler>
void runHandler(MessageSink& messages, Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        showDefaultError(messages, error);
    }
}

// Connects `signal` of `sender` to `handler`, run through runHandler, for as
// long as `context` lives. The handler takes the signal's arguments or none.
// Every handler of both windows is connected this way.
template <typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectHandler(Sender* sender, Signal signal, QObject* context, MessageSink& messages,
                                       Handler handler)
{
    return QObject::connect(sender, signal, context, [&messages, handler](const auto&... arguments) {
        runHandler(messages, [&] {
            if constexpr (std::is_invocable_v<const Handler&, decltype(arguments)...>)
                handler(arguments...);
            else
                handler();
        });
    });
}

} // namespace zorvik
