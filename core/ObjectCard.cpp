/*
 * Turns a card's text into a list of lines and an array of field values, changes a field in both,
 * and joins the lines back into text. Parse stores every line with its own end and the index of
 * the field it gives, so remarks and unknown keys come back unaltered. value() reads the array
 * while text() reads only the lines, so setValue must keep the two in step. A CardField's number
 * serves as index into kKeys and m_values and as Line::field.
 */
#include "ObjectCard.h"

#include "NaturalOrder.h"

namespace zorvik {
namespace {

// The order must match CardField: Code is 1, so kKeys[1] is its key. A new card lists its fields
// in this order too.
constexpr std::array<std::string_view, kCardFieldCount> kKeys = {
    "объект", "шифр", "разработал", "проверил", "дата",
};
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

// The result is a view into the argument's characters and must not outlive them.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Blank text must leave here, as substr would throw on npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Whether the line is well-formed UTF-8 with no control character but the tab.
bool isCleanText(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            if (lead < 0x20 && lead != '\t')
                return false;
            if (lead == 0x7F)
                return false;
            ++at;
            continue;
        }
        // The bounds hold for the second byte alone; later ones take 80 to BF. After E0 and F0 a
        // higher low bars overlong forms, after ED a lower high bars surrogates, and after F4 it
        // bars code points above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut short by the line's end is refused before the loop could read past it.
        if (at + length > text.size())
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
                return false;
        }
        at += length;
    }
    return true;
}

bool isRemark(std::string_view text)
{
    const std::string_view content = trimmed(text);
    return content.empty() || content.front() == '#' || content.front() == ';';
}

// An unknown key gives -1, which leaves the line in the card but outside m_values.
int fieldOfKey(std::string_view key)
{
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (SameIgnoringCase(key, kKeys[i]))
            return static_cast<int>(i);
    }
    return -1;
}

std::string quoted(std::string_view text)
{
    return "«" + std::string(text) + "»";
}

} // namespace

std::string_view CardKey(CardField field)
{
    return kKeys[static_cast<std::size_t>(field)];
}

ObjectCardError::ObjectCardError(std::size_t line, const std::string& text)
    : ZorvikError(line == 0 ? text : "строка " + std::to_string(line) + ": " + text), m_line(line)
{
}

ObjectCard::ObjectCard()
{
    // The leading '#' matters: this line holds a '=', so without it Parse would take it for an
    // unknown key.
    m_lines.push_back({"# Карточка объекта ZORVIK: имя=значение, по одному в строке", "\r\n"});
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        m_lines.push_back({std::string(kKeys[i]) + "=", "\r\n", static_cast<int>(i)});
}

ObjectCard ObjectCard::Parse(std::string_view text)
{
    if (text.size() > kMaxSize)
        throw ObjectCardError(0, "карточка объекта больше " + std::to_string(kMaxSize / 1024) + " КБ");
    ObjectCard card;
    // The constructor has put the empty card's lines in; they would otherwise precede those read.
    card.m_lines.clear();
    // The mark is set aside so that it does not become part of the first key; text() puts it back.
    if (text.starts_with(kBom)) {
        card.m_bom = kBom;
        text.remove_prefix(kBom.size());
    }
    // Line numbers start at 1, so 0 can mean "not given yet".
    std::array<std::size_t, kCardFieldCount> givenOn{};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        Line line;
        std::string_view content = text.substr(at, newline == std::string_view::npos ? text.npos : newline - at);
        if (newline != std::string_view::npos) {
            // The end is chosen while the '\r' is still there. "a=1\r\n" becomes text "a=1" with
            // end "\r\n"; a '\r' anywhere else stays in the content and isCleanText refuses it.
            line.end = content.ends_with('\r') ? "\r\n" : "\n";
            if (content.ends_with('\r'))
                content.remove_suffix(1);
            at = newline + 1;
        } else {
            at = text.size();
        }
        line.text = content;
        const std::size_t number = card.m_lines.size() + 1;
        if (!isCleanText(content))
            throw ObjectCardError(number, "в строке знаки, которых не бывает в тексте UTF-8");
        if (!isRemark(content)) {
            // Only the first '=' splits, so "a=b=c" has the key "a" and the value "b=c".
            const std::size_t equals = content.find('=');
            if (equals == std::string_view::npos)
                throw ObjectCardError(number, "нет знака «=» между именем и значением: " + quoted(trimmed(content)));
            const std::string_view key = trimmed(content.substr(0, equals));
            if (key.empty())
                throw ObjectCardError(number, "нет имени перед знаком «=»");
            line.field = fieldOfKey(key);
            if (line.field >= 0) {
                const auto field = static_cast<std::size_t>(line.field);
                // A repeat is refused even when the first value was empty. One line per field at
                // most is what lets setValue stop at the first match.
                if (givenOn[field] != 0)
                    throw ObjectCardError(number, quoted(kKeys[field]) + " уже задан в строке " +
                                                      std::to_string(givenOn[field]));
                givenOn[field] = number;
                card.m_values[field] = trimmed(content.substr(equals + 1));
            }
        }
        card.m_lines.push_back(std::move(line));
    }
    return card;
}

void ObjectCard::setValue(CardField field, std::string_view value)
{
    std::string clean(value);
    for (char& c : clean) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    clean = trimmed(clean);
    const auto index = static_cast<std::size_t>(field);
    // Leaving before the lines are touched keeps even the blanks after an unchanged value.
    if (clean == m_values[index])
        return;
    m_values[index] = clean;
    for (Line& line : m_lines) {
        if (line.field != static_cast<int>(index))
            continue;
        // The key and the blanks after '=' stay as the person wrote them.
        const std::size_t equals = line.text.find('=');
        // With "шифр = 12 " and the new value "7", everything from "1" on is erased, giving "шифр
        // = 7". When only blanks follow '=', nothing is erased and the value goes after them.
        const std::size_t valueStart = line.text.find_first_not_of(kBlanks, equals + 1);
        line.text.erase(valueStart == std::string::npos ? line.text.size() : valueStart);
        line.text += clean;
        return;
    }
    // A new line takes the card's own line end.
    std::string end = "\r\n";
    // The first line that has an end decides; "\r\n" stands when none has.
    for (const Line& line : m_lines) {
        if (!line.end.empty()) {
            end = line.end;
            break;
        }
    }
    // A last line without an end must get one first, or the new key would run on from its text.
    if (!m_lines.empty() && m_lines.back().end.empty())
        m_lines.back().end = end;
    m_lines.push_back({std::string(kKeys[index]) + "=" + clean, end, static_cast<int>(index)});
}

std::string ObjectCard::text() const
{
    std::string text = m_bom;
    for (const Line& line : m_lines)
        text += line.text + line.end;
    return text;
}

} // namespace zorvik
