#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvik {

// Every error the system raises itself derives from this one type, so that a
// window can show any of them in one place. what() is the bare text; the error
// box adds the full stop.
class ZorvikError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arithmetic errors: the invalid-operation, division-by-zero and overflow flags
// of the floating-point unit, turned into exceptions with the texts users know.
class FloatError : public ZorvikError {
public:
    using ZorvikError::ZorvikError;
};

class FloatInvalidOperationError : public FloatError {
public:
    FloatInvalidOperationError() : FloatError("Invalid floating point operation") {}
};

class FloatDivisionByZeroError : public FloatError {
public:
    FloatDivisionByZeroError() : FloatError("Floating point division by zero") {}
};

class FloatOverflowError : public FloatError {
public:
    FloatOverflowError() : FloatError("Floating point overflow") {}
};

// The text of the error box: the error's own text with a full stop, unless it
// already ends with one.
inline std::string ErrorBoxText(std::string_view what)
{
    std::string text(what);
    if (!text.ends_with('.'))
        text += '.';
    return text;
}

} // namespace zorvik
