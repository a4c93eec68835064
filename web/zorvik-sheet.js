// Writes a project's values onto its sheet's drawing, as the desktop's SVG
// export writes them. The drawings (pic1.svg ... pic8.svg) and layout.json are
// made at build time by web/sheets from the desktop's own drawing code; the
// texts come from the core already formatted, with their units. Nothing here
// computes or formats a number: it only places given texts.
//
// The desktop paints a white box under each value; no template draws anything
// there (tests/web/WebSheetDataTest.cpp, NothingIsDrawnUnderAValue), so the
// values are written straight onto the drawing.

const xmlEscapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&apos;' };

function escapeXml(text) {
  return text.replace(/[&<>"']/g, (c) => xmlEscapes[c]);
}

// The entry of layout.json (the parsed array) for a template file such as
// "pic5.bmp", the name the core gives for a project's sheet.
export function sheetLayoutEntry(layout, file) {
  const entry = layout.find((e) => e.file === file);
  if (!entry) throw new Error(`no layout for the sheet ${file}`);
  return entry;
}

// The markup of the filled sheet: the template's SVG (the text of its .svg
// file) with one <text> per row of `layoutEntry` appended, texts[i] at row i.
export function composeSheetSvg(templateSvgText, layoutEntry, texts) {
  const rows = layoutEntry.rows;
  if (!Array.isArray(texts) || texts.length !== rows.length) {
    throw new Error(`${layoutEntry.file} takes ${rows.length} texts, not ${Array.isArray(texts) ? texts.length : texts}`);
  }
  const end = templateSvgText.lastIndexOf('</svg>');
  if (end < 0) throw new Error(`${layoutEntry.svg} is no SVG document`);
  const font = layoutEntry.font;
  // The attributes the export gives a value's <text>; spaces inside a text are kept.
  const style =
    `font-family="${escapeXml(font.family)}" font-size="${font.size}" font-weight="${font.weight}" ` +
    `font-style="${escapeXml(font.style)}" fill="${escapeXml(font.fill)}"`;
  const values = rows.map((row, i) => {
    if (typeof texts[i] !== 'string') throw new TypeError(`text ${i} of ${layoutEntry.file} is not a string`);
    return `<text xml:space="preserve" x="${row.x}" y="${row.baselineY}" ${style}>${escapeXml(texts[i])}</text>\n`;
  });
  return templateSvgText.slice(0, end) + values.join('') + templateSvgText.slice(end);
}
