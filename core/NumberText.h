#pragma once

#include "ExtendedMath.h"

#include <string>
#include <string_view>

namespace zorvik {

struct ParsedNumber {
    Extended value = 0;
    // 0 on success; otherwise the 1-based position of the first character that
    // breaks the number, or the text's length + 1 when more was required.
    int errorPosition = 0;

    bool ok() const { return errorPosition == 0; }
};

// Reads a decimal number: leading blanks, an optional sign, digits with an
// optional point and an optional exponent, and nothing after. The decimal point
// is always ".". Raises FloatOverflowError when the text is beyond the extended
// range; never depends on the C locale.
ParsedNumber ParseNumber(std::string_view text);

// The general number form with 15 significant digits: "1500", "0.15", "1E-5",
// "1.23456789012346E15", "INF", "NAN". The separator is an argument, never the
// locale's.
std::string FormatNumber(Extended value, char separator);

// The decimal separator of the locale in force for this thread, or "." when it
// cannot be read or is not a single ASCII character.
char LocaleDecimalSeparator();

// The correctly rounded extended value of 10^n, for 0 <= n <= 4932 (exact up to
// 10^27). Exposed for tests.
Extended PowerOfTen(int n);

} // namespace zorvik
