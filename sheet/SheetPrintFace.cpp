#include "SheetPrintFace.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace zorvik {

namespace {

// What the print copies map: Latin with its extensions and IPA, Greek and
// Cyrillic, and from general punctuation to the mathematical operators.
constexpr std::pair<char16_t, char16_t> kPrintRanges[] = {
    {0x0020, 0x024F},
    {0x0370, 0x052F},
    {0x2000, 0x22FF},
};

constexpr quint32 tagOf(const char* name)
{
    return quint32(quint8(name[0])) << 24 | quint32(quint8(name[1])) << 16 | quint32(quint8(name[2])) << 8 |
           quint32(quint8(name[3]));
}

quint16 read16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 read32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

void append16(QByteArray& bytes, quint16 value)
{
    char data[2];
    qToBigEndian(value, data);
    bytes.append(data, 2);
}

void append32(QByteArray& bytes, quint32 value)
{
    char data[4];
    qToBigEndian(value, data);
    bytes.append(data, 4);
}

void write16(QByteArray& bytes, qsizetype at, quint16 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void write32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToBigEndian(value, bytes.data() + at);
}

void padToFour(QByteArray& bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
}

// A glyph's description with no instructions, or nothing when it runs past its
// end. A simple glyph keeps its contours, flags and points; a composite one its
// components, its last no longer saying that instructions follow.
std::optional<QByteArray> withoutInstructions(const QByteArray& glyph)
{
    if (glyph.isEmpty())
        return QByteArray();
    if (glyph.size() < 10)
        return std::nullopt;
    const auto contours = qint16(read16(glyph, 0));
    if (contours >= 0) {
        const qsizetype lengthAt = 10 + 2 * qsizetype(contours);
        if (glyph.size() < lengthAt + 2)
            return std::nullopt;
        const qsizetype pointsAt = lengthAt + 2 + read16(glyph, lengthAt);
        if (glyph.size() < pointsAt)
            return std::nullopt;
        QByteArray stripped = glyph.left(lengthAt);
        append16(stripped, 0);
        stripped.append(glyph.constData() + pointsAt, glyph.size() - pointsAt);
        return stripped;
    }
    constexpr quint16 argumentsAreWords = 0x0001, hasScale = 0x0008, moreComponents = 0x0020, hasXYScale = 0x0040,
                      hasTwoByTwo = 0x0080, hasInstructions = 0x0100;
    QByteArray stripped = glyph.left(10);
    qsizetype at = 10;
    for (;;) {
        if (glyph.size() < at + 4)
            return std::nullopt;
        const quint16 flags = read16(glyph, at);
        qsizetype length = 4 + ((flags & argumentsAreWords) ? 4 : 2);
        length += (flags & hasScale) ? 2 : (flags & hasXYScale) ? 4 : (flags & hasTwoByTwo) ? 8 : 0;
        if (glyph.size() < at + length)
            return std::nullopt;
        const qsizetype component = stripped.size();
        stripped.append(glyph.constData() + at, length);
        write16(stripped, component, flags & ~hasInstructions);
        at += length;
        if (!(flags & moreComponents))
            return stripped;
    }
}

// The glyf and loca tables with every glyph's instructions left out, loca in
// its long form; nothing when the source's tables do not fit together.
std::optional<std::pair<QByteArray, QByteArray>>
glyphsWithoutInstructions(const QByteArray& glyf, const QByteArray& loca, int glyphCount, bool longOffsets)
{
    const qsizetype entry = longOffsets ? 4 : 2;
    if (loca.size() < (glyphCount + 1) * entry)
        return std::nullopt;
    const auto offset = [&](int index) -> qsizetype {
        return longOffsets ? qsizetype(read32(loca, index * entry)) : 2 * qsizetype(read16(loca, index * entry));
    };
    QByteArray newGlyf;
    QByteArray newLoca;
    for (int index = 0; index < glyphCount; ++index) {
        const qsizetype begin = offset(index);
        const qsizetype end = offset(index + 1);
        if (begin > end || end > glyf.size())
            return std::nullopt;
        append32(newLoca, quint32(newGlyf.size()));
        const std::optional<QByteArray> glyph = withoutInstructions(glyf.mid(begin, end - begin));
        if (!glyph)
            return std::nullopt;
        newGlyf.append(*glyph);
        padToFour(newGlyf);
    }
    append32(newLoca, quint32(newGlyf.size()));
    return std::pair{newGlyf, newLoca};
}

// A cmap with one subtable for Windows Unicode in format 6, a plain array of
// glyph numbers from the first character to the last: the quickest map for
// FreeType to answer from, which Qt's PDF engine asks for each of the 65,536
// characters of the basic plane every time it embeds the face.
QByteArray characterMap(const std::vector<std::pair<char16_t, quint16>>& glyphOf)
{
    const char16_t first = glyphOf.empty() ? 0 : glyphOf.front().first;
    const char16_t last = glyphOf.empty() ? 0 : glyphOf.back().first;
    const auto count = quint16(glyphOf.empty() ? 0 : last - first + 1);
    std::vector<quint16> glyphs(count, 0);
    for (const auto& [character, glyph] : glyphOf)
        glyphs[character - first] = glyph;
    QByteArray table;
    append16(table, 0); // version
    append16(table, 1); // one subtable
    append16(table, 3); // Windows
    append16(table, 1); // Unicode, basic plane
    append32(table, 12);
    append16(table, 6);
    append16(table, quint16(10 + 2 * count));
    append16(table, 0); // language
    append16(table, first);
    append16(table, count);
    for (const quint16 glyph : glyphs)
        append16(table, glyph);
    return table;
}

// A name table with the family, style, full and PostScript names for Windows.
QByteArray nameTable(const QString& family, const QString& style)
{
    QString postScript = family + QLatin1Char('-') + style;
    postScript.removeIf([](QChar c) { return c.unicode() > 0x7E || c.unicode() <= 0x20; });
    const std::pair<quint16, QString> names[] = {
        {1, family}, {2, style}, {4, family + QLatin1Char(' ') + style}, {6, postScript}};
    QByteArray strings;
    QByteArray records;
    for (const auto& [id, text] : names) {
        const qsizetype offset = strings.size();
        for (const QChar c : text)
            append16(strings, c.unicode());
        append16(records, 3);
        append16(records, 1);
        append16(records, 0x0409);
        append16(records, id);
        append16(records, quint16(strings.size() - offset));
        append16(records, quint16(offset));
    }
    QByteArray table;
    append16(table, 0);
    append16(table, quint16(std::size(names)));
    append16(table, quint16(6 + records.size()));
    return table + records + strings;
}

quint32 checksum(const QByteArray& bytes)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < bytes.size(); at += 4) {
        char word[4] = {};
        std::copy_n(bytes.constData() + at, std::min<qsizetype>(4, bytes.size() - at), word);
        sum += qFromBigEndian<quint32>(word);
    }
    return sum;
}

// The tables as one TrueType font file, the head table's whole-file checksum
// filled in.
QByteArray fontFile(const std::map<quint32, QByteArray>& tables)
{
    const auto count = quint16(tables.size());
    quint16 entrySelector = 0;
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    QByteArray file;
    append32(file, 0x00010000);
    append16(file, count);
    append16(file, searchRange);
    append16(file, entrySelector);
    append16(file, quint16(count * 16 - searchRange));
    qsizetype offset = 12 + 16 * qsizetype(count);
    QByteArray data;
    qsizetype headAt = -1;
    for (const auto& [tag, table] : tables) {
        append32(file, tag);
        append32(file, checksum(table));
        append32(file, quint32(offset + data.size()));
        append32(file, quint32(table.size()));
        if (tag == tagOf("head"))
            headAt = offset + data.size();
        data.append(table);
        padToFour(data);
    }
    file.append(data);
    if (headAt >= 0)
        write32(file, headAt + 8, 0xB1B0AFBAu - checksum(file));
    return file;
}

// A print copy registered with the font database: its family, and the
// characters it maps, in order.
struct PrintFace {
    QString family;
    std::vector<char16_t> characters;

    bool covers(const QString& text) const
    {
        return std::all_of(text.cbegin(), text.cend(), [this](QChar c) {
            return std::binary_search(characters.cbegin(), characters.cend(), char16_t(c.unicode()));
        });
    }
};

std::vector<std::pair<char16_t, quint16>> printCharacters(const QRawFont& source)
{
    QString characters;
    for (const auto& [first, last] : kPrintRanges)
        for (char32_t c = first; c <= last; ++c)
            characters.append(QChar(char16_t(c)));
    const QList<quint32> glyphs = source.glyphIndexesForString(characters);
    std::vector<std::pair<char16_t, quint16>> glyphOf;
    for (qsizetype i = 0; i < characters.size() && i < glyphs.size(); ++i)
        if (glyphs[i] != 0 && glyphs[i] <= 0xFFFF)
            glyphOf.emplace_back(characters[i].unicode(), quint16(glyphs[i]));
    return glyphOf;
}

// The print copy of `source` named `family`, mapping the characters of `glyphOf`.
QByteArray faceData(const QRawFont& source, const QString& family,
                    const std::vector<std::pair<char16_t, quint16>>& glyphOf)
{
    QByteArray head = source.fontTable("head");
    QByteArray maxp = source.fontTable("maxp");
    const QByteArray glyf = source.fontTable("glyf");
    const QByteArray loca = source.fontTable("loca");
    if (head.size() < 54 || maxp.size() < 6 || glyf.isEmpty() || loca.isEmpty())
        return {};
    std::map<quint32, QByteArray> tables;
    for (const char* name : {"hhea", "hmtx", "OS/2"}) {
        const QByteArray table = source.fontTable(name);
        if (table.isEmpty())
            return {};
        tables[tagOf(name)] = table;
    }
    // The layout tables place the glyphs as in the source.
    for (const char* name : {"GDEF", "GPOS", "GSUB", "kern"}) {
        const QByteArray table = source.fontTable(name);
        if (!table.isEmpty())
            tables[tagOf(name)] = table;
    }

    const int glyphCount = read16(maxp, 4);
    const auto glyphs = glyphsWithoutInstructions(glyf, loca, glyphCount, read16(head, 50) != 0);
    if (!glyphs)
        return {};
    tables[tagOf("glyf")] = glyphs->first;
    tables[tagOf("loca")] = glyphs->second;

    write32(head, 8, 0);  // the whole-file checksum, filled in last
    write16(head, 50, 1); // long offsets in loca
    tables[tagOf("head")] = head;
    if (read32(maxp, 0) == 0x00010000 && maxp.size() >= 32)
        write16(maxp, 26, 0); // no glyph has instructions
    tables[tagOf("maxp")] = maxp;

    // Version 3 of post names no glyphs.
    QByteArray post = source.fontTable("post").left(32);
    post.append(32 - post.size(), '\0');
    write32(post, 0, 0x00030000);
    tables[tagOf("post")] = post;

    // One instruction before any glyph: a face with no hinting programs at all
    // would be hinted by FreeType's automatic hinter, which costs more still.
    tables[tagOf("prep")] = QByteArray(1, '\0');

    tables[tagOf("cmap")] = characterMap(glyphOf);
    tables[tagOf("name")] = nameTable(family, source.styleName());
    return fontFile(tables);
}

// The print copies made so far, by the key of the font asked for; nothing for
// a font whose face has none.
class PrintFaces {
public:
    const PrintFace* of(const QFont& font)
    {
        const std::lock_guard lock(m_mutex);
        const QString key = font.key();
        auto found = m_byFont.find(key);
        if (found == m_byFont.end())
            found = m_byFont.emplace(key, make(font)).first;
        return found->second ? &*found->second : nullptr;
    }

private:
    std::optional<PrintFace> make(const QFont& font)
    {
        const QRawFont source = QRawFont::fromFont(font);
        if (!source.isValid())
            return std::nullopt;
        const QString sourceKey = source.familyName() + QLatin1Char('\n') + source.styleName();
        const auto made = m_bySource.find(sourceKey);
        if (made != m_bySource.end())
            return made->second;

        QString family = QStringLiteral("ZORVIK Sheet Face %1").arg(m_bySource.size() + 1);
        std::optional<PrintFace> face;
        const auto glyphOf = printCharacters(source);
        const QByteArray data = faceData(source, family, glyphOf);
        const int id = data.isEmpty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            face.emplace();
            face->family = families.first();
            for (const auto& [character, glyph] : glyphOf)
                face->characters.push_back(character);
        }
        m_bySource.emplace(sourceKey, face);
        return face;
    }

    std::mutex m_mutex;
    std::map<QString, std::optional<PrintFace>> m_byFont;
    std::map<QString, std::optional<PrintFace>> m_bySource;
};

} // namespace

QByteArray SheetPrintFaceData(const QRawFont& source, const QString& family)
{
    return faceData(source, family, printCharacters(source));
}

QFont SheetFace(const QFont& font, const QString& text, SheetFaces faces)
{
    if (faces == SheetFaces::Screen)
        return font;
    static PrintFaces printFaces;
    const PrintFace* face = printFaces.of(font);
    if (face == nullptr || !face->covers(text))
        return font;
    QFont print(font);
    print.setFamily(face->family);
    return print;
}

} // namespace zorvik
