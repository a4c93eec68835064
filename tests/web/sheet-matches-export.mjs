// The web page's sheet against the desktop's SVG export: for each project and
// both decimal separators, the sheet composed by web/zorvik-sheet.js from the
// build's pic*.svg and layout.json must carry the export's texts at the
// export's places (within half a pixel) in the export's font.
//
//   node --no-experimental-fetch tests/web/sheet-matches-export.mjs SHEETS_DIR ZORVIK_CLI ZORVIK_CORE_JS PROJECTS...
//
// The values come from the page's WebAssembly module (ZORVIK_CORE_JS, Node.js
// loads its .wasm from beside it, without fetch). PROJECTS are .zv files or
// folders of them. A project the CLI draws no sheet for must get none from the
// core either; such pairs are counted, and every template must still be met.
// Exits 1 with the differences, or prints one line.

import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const { composeSheetSvg, sheetLayoutEntry } = await import(
  pathToFileURL(path.resolve(here, '../../web/zorvik-sheet.js')).href
);

const [sheetsDir, cli, coreJs, ...projectArgs] = process.argv.slice(2);
if (!sheetsDir || !cli || !coreJs || projectArgs.length === 0) {
  console.error('usage: node --no-experimental-fetch sheet-matches-export.mjs SHEETS_DIR ZORVIK_CLI ZORVIK_CORE_JS PROJECTS...');
  process.exit(2);
}
const core = await createRequire(import.meta.url)(path.resolve(coreJs))();
const rules = core.fieldRules('.');

const separators = ['.', ','];
const tolerance = 0.5;

// --- SVG as the generator and web/sheets write it ---------------------------

function unescapeXml(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|amp|lt|gt|quot|apos);/g, (_, e) => {
    if (e[0] === '#') return String.fromCodePoint(e[1] === 'x' ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10));
    return { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" }[e];
  });
}

// The <text> elements of a document, each with the <g> it is in (null at the
// root), its attributes and its characters.
function svgTexts(svg) {
  const texts = [];
  const groups = [];
  let nextGroup = 0;
  const tag = /<!--[\s\S]*?-->|<\?[\s\S]*?\?>|<(\/?)([\w:-]+)((?:\s+[\w:-]+\s*=\s*"[^"]*")*)\s*(\/?)>/g;
  let text = null;
  let at = 0;
  for (let m; (m = tag.exec(svg)) !== null; at = tag.lastIndex) {
    if (text) text.characters += svg.slice(at, m.index);
    if (!m[2]) continue;
    const [, closing, name, attributeText, empty] = m;
    if (name === 'g' && !closing && !empty) groups.push(nextGroup++);
    else if (name === 'g' && closing) groups.pop();
    else if (name === 'text' && !closing) {
      const attributes = {};
      for (const a of attributeText.matchAll(/([\w:-]+)\s*=\s*"([^"]*)"/g)) attributes[a[1]] = unescapeXml(a[2]);
      text = { group: groups.length ? groups[groups.length - 1] : null, attributes, characters: '' };
      if (empty) {
        texts.push(text);
        text = null;
      }
    } else if (name === 'text' && closing) {
      text.characters = unescapeXml(text.characters);
      texts.push(text);
      text = null;
    } else if (text) {
      throw new Error(`<${name}> inside a <text>`);
    }
  }
  return texts;
}

// What is compared of a text: its characters, place and font. A missing fill is
// SVG's initial black.
function item(characters, attributes) {
  return {
    characters,
    x: Number(attributes.x),
    y: Number(attributes.y),
    font: [
      attributes['font-family'],
      attributes['font-size'],
      attributes['font-weight'],
      attributes['font-style'],
      (attributes.fill ?? '#000000').replace(/^black$/, '#000000'),
    ].join(' '),
  };
}

// The export's texts in the order painted, one item per drawText(): the
// export writes each value as one <text> inside a <g> of its own (the value's
// clip), and were a call's text ever written in runs, they would share that
// <g>. The drawing's texts stay as written, as they are in the template's SVG.
function exportItems(exportSvg, valueCount) {
  const runs = svgTexts(exportSvg);
  const calls = [];
  for (const run of runs) {
    const last = calls[calls.length - 1];
    if (last && run.group !== null && last[0].group === run.group) last.push(run);
    else calls.push([run]);
  }
  if (calls.length < valueCount) throw new Error(`the export has ${calls.length} texts, fewer than its values`);
  const drawing = calls.slice(0, calls.length - valueCount).flat();
  const values = calls.slice(calls.length - valueCount);
  return {
    drawing: drawing.map((r) => item(r.characters, r.attributes)),
    values: values.map((call) => {
      const wrongLine = call.find((r) => r.attributes.y !== call[0].attributes.y);
      if (wrongLine) throw new Error(`the runs of "${call.map((r) => r.characters).join('')}" are on different lines`);
      return item(call.map((r) => r.characters).join(''), call[0].attributes);
    }),
  };
}

// --- The texts of a project's sheet -----------------------------------------

const layout = JSON.parse(fs.readFileSync(path.join(sheetsDir, 'layout.json'), 'utf8'));
const templateSvg = new Map(layout.map((e) => [e.file, fs.readFileSync(path.join(sheetsDir, e.svg), 'utf8')]));

const sameItem = (a, b) =>
  a.characters === b.characters && a.font === b.font && Math.abs(a.x - b.x) <= tolerance && Math.abs(a.y - b.y) <= tolerance;

// The sheet of a project as the page gets it: opened, checked and composed
// by the core's WebAssembly module, the open's steps applied as the page
// applies them. Null for a count without a drawing; raises what the core refuses.
function coreSheet(projectPath, separator) {
  const opened = core.openProject(fs.readFileSync(projectPath));
  if (opened.error !== undefined) throw new Error(`the core does not open it: ${opened.error}`);
  const edits = rules.map(() => '');
  let riser = false;
  let section = false;
  for (const [control, value] of opened.steps) {
    if (control === 'RadioButton1') riser = value;
    else if (control === 'RadioButton2') section = value;
    else edits[rules.findIndex((rule) => rule.edit === control)] = value;
  }
  core.setMode(riser, section);
  for (const check of [core.checkSystemPage, core.checkSectionPage]) {
    const outcome = check(edits);
    if (!outcome.passed) throw new Error(`the core refuses it: ${outcome.text ?? outcome.error}`);
  }
  const composed = core.composeSheet(separator);
  if (composed.error !== undefined) throw new Error(`the core's calculation fails: ${composed.error}`);
  return composed.sheet;
}

// --- The comparison ---------------------------------------------------------

function describe(t) {
  return `"${t.characters}" at ${t.x},${t.y} in ${t.font}`;
}

// The export's texts each matched with one of the composed sheet's; what is left
// over on either side is the difference.
function difference(expected, actual) {
  const left = [...actual];
  const missing = [];
  for (const e of expected) {
    const i = left.findIndex((a) => sameItem(e, a));
    if (i < 0) missing.push(e);
    else left.splice(i, 1);
  }
  return [...missing.map((t) => `  export only:   ${describe(t)}`), ...left.map((t) => `  composed only: ${describe(t)}`)];
}

function projectFiles(args) {
  return args.flatMap((p) =>
    fs.statSync(p).isDirectory()
      ? fs.readdirSync(p).filter((n) => n.endsWith('.zv')).sort().map((n) => path.join(p, n))
      : [p],
  );
}

function exportSvgOf(project, separator, out) {
  try {
    execFileSync(cli, ['export', project, out, '--separator', separator], {
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
  } catch (error) {
    // Exit status 1 with the CLI's message is a project with no sheet to draw.
    const message = String(error.stderr ?? '').trim();
    if (error.status === 1 && message.startsWith('zorvik-cli: ')) return { skipped: message };
    throw error;
  }
  return { svg: fs.readFileSync(out, 'utf8') };
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zorvik-sheet-'));
const failures = [];
const skipped = [];
const templatesMet = new Set();
let sheets = 0;
let texts = 0;
try {
  for (const project of projectFiles(projectArgs)) {
    for (const separator of separators) {
      const name = `${path.basename(project)} '${separator}'`;
      const exported = exportSvgOf(project, separator, path.join(work, 'export.svg'));
      try {
        if (exported.skipped) {
          // The CLI refuses a project that fails or has no drawing; the core
          // must then refuse it or draw nothing.
          let sheet = null;
          try {
            sheet = coreSheet(project, separator);
          } catch {}
          if (sheet !== null) failures.push(`${name}: the core draws ${sheet.file}, the export refuses: ${exported.skipped}`);
          skipped.push(`${name}: ${exported.skipped}`);
          continue;
        }
        const sheet = coreSheet(project, separator);
        if (sheet === null) throw new Error('the core draws no sheet, the export does');
        const entry = sheetLayoutEntry(layout, sheet.file);
        const composed = composeSheetSvg(templateSvg.get(sheet.file), entry, sheet.texts);
        const split = exportItems(exported.svg, entry.rows.length);
        const expected = [...split.drawing, ...split.values];
        const actual = svgTexts(composed).map((t) => item(t.characters, t.attributes));
        const diff = difference(expected, actual);
        if (diff.length) failures.push(`${name} (${sheet.file}):\n${diff.join('\n')}`);
        templatesMet.add(sheet.file);
        sheets += 1;
        texts += expected.length;
      } catch (error) {
        failures.push(`${name}: ${error.message}`);
      }
    }
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

for (const entry of layout) {
  if (!templatesMet.has(entry.file)) failures.push(`no project drew ${entry.file}`);
}
if (failures.length) {
  console.error(`sheet-matches-export: ${failures.length} failure(s)\n${failures.join('\n')}`);
  process.exit(1);
}
console.log(
  `sheet-matches-export: ${sheets} sheets, ${texts} texts as the export writes them, ` +
    `${templatesMet.size} templates, ${skipped.length} project/separator pairs without a sheet`,
);
