#pragma once

#include "Errors.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

// What an object's card says of the whole object: the title block of every
// album sheet and the album's summary take these.
enum class CardField { Name, Code, MadeBy, CheckedBy, Date };
inline constexpr std::size_t kCardFieldCount = 5;

// The card's own name in the object's folder.
inline constexpr std::string_view kObjectCardFileName = "zorvik-object.txt";

// The key of a field in the card's text ("шифр" for Code).
std::string_view CardKey(CardField field);

// A card that cannot be read: what() names the line and what is wrong with it
// ("строка 3: нет знака «=» между именем и значением").
class ObjectCardError : public ZorvikError {
public:
    ObjectCardError(std::size_t line, const std::string& text);
    // The line, counted from 1; 0 when the fault is the card's as a whole.
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

// The object's card: UTF-8 text, one "key=value" a line, which ZORVIK writes and
// a person may edit by hand. Lines that begin with '#' or ';', blank lines and
// keys ZORVIK does not know are kept as they are; the text of a card whose
// fields were not changed is given back byte for byte.
class ObjectCard {
public:
    static constexpr std::size_t kMaxSize = 64 * 1024;

    // A new card with every field empty.
    ObjectCard();

    // Reads a card's text; a line that is not "key=value", a known key given
    // twice, text that is not UTF-8 or a card beyond kMaxSize raises
    // ObjectCardError.
    static ObjectCard Parse(std::string_view text);

    // The value without the blanks around it; "" when the card does not give it.
    const std::string& value(CardField field) const { return m_values[static_cast<std::size_t>(field)]; }
    // Line breaks in the value become spaces, and blanks around it go: a card's
    // value is one line. A field the card did not have gets a line at the end.
    void setValue(CardField field, std::string_view value);

    // The card's text as it is to be written.
    std::string text() const;

private:
    struct Line {
        std::string text; // without its end
        std::string end;  // "\r\n", "\n" or "" for a last line without one
        int field = -1;   // the known field it gives, or -1
    };

    std::string m_bom;
    std::vector<Line> m_lines;
    std::array<std::string, kCardFieldCount> m_values;
};

} // namespace zorvik
