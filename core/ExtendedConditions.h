#pragma once

namespace zorvik::fp {

// The arithmetic conditions an extended operation can raise that the system
// turns into errors, as a set of bits. The others (underflow, inexact, a
// denormal operand) pass silently.
enum Condition : unsigned {
    kInvalid = 1u,
    kDivisionByZero = 2u,
    kOverflow = 4u,
};

} // namespace zorvik::fp
