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

// A result's value before it was cut (see ComputeResults' trace), written so that
// a reader sees why the cut gives the stored value: rounded to four decimals
// ("55.0275" for a truncation to 55), unless that rounding would point the other
// way, as 29.99999999999999999826 rounded would to 30 where the truncation gives
// 29; then the exact digits run on to the first that tells, followed by "…" when
// more follow ("29.999999999999999998…"). Values the note never meets (beyond
// 2^63, or finer than 2^-60) are written as FormatNumber writes them.
std::string FormatUncut(Extended uncut, double stored, bool truncated, char separator);

// The decimal separator of the locale in force for this thread, or "." when it
// cannot be read or is not a single ASCII character.
char LocaleDecimalSeparator();

// The correctly rounded extended value of 10^n, for 0 <= n <= 4932 (exact up to
// 10^27). Exposed for tests.
Extended PowerOfTen(int n);

} // namespace zorvik
