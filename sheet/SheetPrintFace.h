#pragma once

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>

namespace zorvik {

// The faces a sheet's texts are painted in.
enum class SheetFaces {
    // The fonts as asked for: bitmaps, the screen, SVG and DXF.
    Screen,
    // Copies of those fonts' faces made for a PDF page, which is also what a
    // CUPS printer receives (below).
    Print,
};

// Qt's PDF engine, each time it embeds a face, asks the face's character map
// for every character of the basic plane and loads every glyph it uses through
// the face's hinting programs at the face's em size. The print copy of a face
// keeps its glyphs, their numbers, outlines and advances, its metrics and its
// layout tables, and leaves out what only a screen uses: the hinting programs,
// and every character beyond the Latin, Greek and Cyrillic letters and the
// common punctuation and symbols, which no sheet writes. The PDF page shows the
// same outlines at the same places; embedding takes a fraction of the time.

// The face of `faces` to paint `text` in `font`: `font` itself for the screen
// faces, for a text its print copy does not cover, or for a face that is not a
// TrueType one with glyf outlines; otherwise the print copy at the font's size.
QFont SheetFace(const QFont& font, const QString& text, SheetFaces faces);

// The print copy of `source` as a TrueType font file whose family is `family`,
// or an empty array when `source` is not a TrueType face with glyf outlines.
QByteArray SheetPrintFaceData(const QRawFont& source, const QString& family);

} // namespace zorvik
