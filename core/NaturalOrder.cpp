#include "NaturalOrder.h"

#include "PlatformFile.h"

#include <cstdint>

namespace zorvik {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One code point of UTF-8 from `text` at `at`, which moves past it. A byte
// that does not begin a well-formed sequence stands for itself, above every
// letter, so that no name is unreadable to the order.
std::uint32_t nextCodePoint(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    int length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    }
    if (length == 0 || at + length > text.size()) {
        ++at;
        return 0x110000 + lead;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return 0x110000 + lead;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += length;
    return value;
}

// Where a letter stands in the order: Latin and Cyrillic capitals as their
// small letters, Ё and ё right after е. Each key is twice the code point, so
// that ё fits between е and ж.
std::uint32_t letterKey(std::uint32_t c)
{
    if (c >= 'A' && c <= 'Z')
        c += 'a' - 'A';
    else if (c >= 0x410 && c <= 0x42F) // А..Я
        c += 0x20;
    else if (c >= 0x400 && c <= 0x40F) // Ѐ..Џ
        c += 0x50;
    if (c == 0x451) // ё
        return 2 * 0x435 + 1;
    return 2 * c;
}

// Compares two runs of digits by their value: without leading zeros, the
// longer is greater, and runs of one length compare digit by digit.
int compareNumbers(std::string_view a, std::string_view b)
{
    const auto significant = [](std::string_view run) {
        const std::size_t first = run.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : run.substr(first);
    };
    const std::string_view x = significant(a);
    const std::string_view y = significant(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string_view digitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(at, end - at);
}

} // namespace

bool NaturalLess(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view x = digitRun(a, i);
            const std::string_view y = digitRun(b, j);
            if (const int order = compareNumbers(x, y))
                return order < 0;
            i += x.size();
            j += y.size();
            continue;
        }
        const std::uint32_t x = letterKey(nextCodePoint(a, i));
        const std::uint32_t y = letterKey(nextCodePoint(b, j));
        if (x != y)
            return x < y;
    }
    if ((i < a.size()) != (j < b.size()))
        return j < b.size(); // the shorter, a beginning of the other, first
    return a < b;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (letterKey(nextCodePoint(a, i)) != letterKey(nextCodePoint(b, j)))
            return false;
    }
    return i == a.size() && j == b.size();
}

std::string ProjectLabel(std::string_view path)
{
    std::string name(path.substr(platform::fileNameStart(std::string(path))));
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace zorvik
