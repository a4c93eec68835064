#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Bytes as a quoted string for a fuzzer's report: printable ASCII as it is,
// everything else (and the quote and backslash) as \xNN.
inline std::string printable(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    return out + "\"";
}
