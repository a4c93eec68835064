// The wizard of the window program as a page: the same four pages, the same
// checks and messages. Every check, number and text of the sheet comes from
// the core (zorvik-core.wasm); this script only moves texts between the core
// and the page.
import { composeSheetSvg, sheetLayoutEntry } from "./zorvik-sheet.js";
import { fillNote, noteDate } from "./zorvik-note.js";
import { Album } from "./zorvik-album.js";

const kApplicationTitle = "ZORVIK";
const kPages = ["TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"];
const kStart = 0, kSystem = 1, kSection = 2, kResult = 3;

const byId = (id) => document.getElementById(id);

// The words the desktop's note pages add after each value (output/NotePages.cpp).

// The decimal separator of the browser's language, as the window program takes
// the one of the system's locale. The browser's number formats take tens of
// milliseconds to wake, so the answer is kept for the next start: for this
// language in this browser, whose formats are the same then.
const kSeparatorKey = "zorvik-decimal-separator";

function decimalSeparator() {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
    const asked = `${navigator.userAgent}\n${language}\n`;
    try {
        const kept = localStorage.getItem(kSeparatorKey);
        if (kept === asked + "," || kept === asked + ".")
            return kept.slice(asked.length);
    } catch {
        // No storage for the page (blocked by the user): asked every start.
    }
    const decimal = new Intl.NumberFormat(language).formatToParts(0.5).find((part) => part.type === "decimal");
    const separator = decimal && decimal.value === "," ? "," : ".";
    try {
        localStorage.setItem(kSeparatorKey, asked + separator);
    } catch {
        // As above.
    }
    return separator;
}

class Wizard {
    constructor(core, layout) {
        this.core = core;
        this.layout = layout;
        this.separator = decimalSeparator();
        this.rules = core.fieldRules(this.separator);
        this.page = kStart;
        this.fileName = "project.zv";
        this.named = false; // whether the project came from a file of its own
        this.noteShown = false;
        this.templates = new Map(); // template file name -> SVG text, or its promise
        this.edits = this.rules.map((rule) => byId(rule.edit));
        this.riser = byId("RadioButton1");
        this.section = byId("RadioButton2");
        this.goButton = byId("Button_Go");
        this.backButton = byId("Button_Back");

        for (const [i, rule] of this.rules.entries()) {
            const label = document.querySelector(`label[for="${rule.edit}"]`);
            label.textContent = rule.label;
            this.edits[i].title = rule.tip;
        }
        this.connect();
        this.core.setMode(this.riser.checked, this.section.checked);
        this.showModeFields();
    }

    connect() {
        const clicks = {
            SpeedButton2: () => this.setPage(kSystem),
            SpeedButton1: () => byId("OpenFile").click(),
            SpeedButton5: () => this.print(),
            SpeedButton6: () => this.save(),
            ExportSvg: () => this.exportSvg(),
            ShowNote: () => this.showNote(),
            NoteBack: () => this.closeNote(),
            NotePrint: () => window.print(),
            Button_Go: () => this.goForward(),
            Button_Back: () => this.back(),
        };
        for (const [id, handler] of Object.entries(clicks))
            byId(id).addEventListener("click", handler);
        byId("OpenFile").addEventListener("change", (event) => this.open(event.target));
        for (const button of [this.riser, this.section])
            button.addEventListener("change", () => this.modeChanged());
        for (const edit of this.edits)
            edit.addEventListener("keydown", (event) => {
                if (event.key === "Enter" && !this.goButton.hidden) {
                    event.preventDefault();
                    this.goForward();
                }
            });
        document.addEventListener("keydown", (event) => {
            if (event.altKey && event.key === "ArrowLeft" && !this.backButton.hidden && !byId("MessageBox").open) {
                event.preventDefault();
                this.back();
            }
        });
    }

    back() {
        if (this.noteShown)
            this.closeNote();
        else
            this.setPage(this.page - 1);
    }

    setPage(page) {
        this.hideNote();
        this.page = page;
        kPages.forEach((id, i) => (byId(id).hidden = i !== page));
        this.backButton.hidden = page === kStart;
        this.goButton.hidden = page === kStart || page === kResult;
        const first = this.firstControl(page);
        if (first)
            first.focus();
    }

    // Where typing belongs when a page shows: on the system page the first edit
    // the chosen mode shows (its buttons while none is chosen), on the section
    // page its first shown edit, on the result page its first button.
    firstControl(page) {
        if (page === kStart)
            return null;
        if (page === kSystem) {
            if (this.riser.checked)
                return byId("EditX7");
            if (this.section.checked)
                return byId("EditX6");
            return this.riser;
        }
        return byId(kPages[page]).querySelector(".field input:not([hidden]), button");
    }

    // The mode flags follow the buttons; the edits only a button becoming checked.
    modeChanged() {
        this.core.setMode(this.riser.checked, this.section.checked);
        this.showModeFields();
    }

    showModeFields() {
        const riser = this.riser.checked;
        for (const id of ["EditX7", "EditX8", "EditX9"])
            byId(id).hidden = !riser;
        byId("EditX6").hidden = !this.section.checked;
    }

    editTexts() {
        return this.edits.map((edit) => edit.value);
    }

    // Shows a step's outcome; false when it refused an input.
    applyCheck(outcome) {
        if (outcome.sectionLengthVisible !== null && outcome.sectionLengthVisible !== undefined) {
            byId("Label10").hidden = !outcome.sectionLengthVisible;
            byId("EditX1").hidden = !outcome.sectionLengthVisible;
        }
        if (outcome.error !== undefined) {
            showError(outcome.error);
            return false;
        }
        if (!outcome.passed) {
            showMessage(outcome.caption, outcome.text);
            return false;
        }
        return true;
    }

    goForward() {
        if (this.page === kSystem) {
            if (!this.applyCheck(this.core.checkSystemPage(this.editTexts())))
                return;
            this.prefetchTemplate();
        } else if (this.page === kSection) {
            if (!this.applyCheck(this.core.checkSectionPage(this.editTexts())))
                return;
            const composed = this.core.composeSheet(this.separator);
            if (composed.error !== undefined) {
                showError(composed.error);
                return;
            }
            this.showSheet(composed.sheet);
        }
        this.setPage(this.page + 1);
    }

    // The template the count calls for is fetched while the user types the
    // section's data, so that the sheet is drawn at once.
    prefetchTemplate() {
        const file = this.core.sheetFile();
        if (file === null)
            return;
        const template = this.template(sheetLayoutEntry(this.layout, file));
        // A failed fetch is tried again, and reported, when the sheet is drawn.
        if (typeof template !== "string")
            template.catch(() => {});
    }

    template(entry) {
        if (!this.templates.has(entry.file)) {
            const loading = fetch(`sheets/${entry.svg}`)
                .then((response) => {
                    if (!response.ok)
                        throw new Error(`sheets/${entry.svg}: ${response.status}`);
                    return response.text();
                })
                .then(
                    (svg) => {
                        this.templates.set(entry.file, svg);
                        return svg;
                    },
                    (error) => {
                        this.templates.delete(entry.file);
                        throw error;
                    });
            this.templates.set(entry.file, loading);
        }
        return this.templates.get(entry.file);
    }

    showSheet(sheet) {
        const image = byId("Image1");
        const missing = sheet === null;
        byId("SheetMissing").hidden = !missing;
        for (const id of ["SpeedButton5", "ExportSvg", "ShowNote"])
            byId(id).disabled = missing;
        image.hidden = missing;
        image.replaceChildren();
        if (missing)
            return;
        const entry = sheetLayoutEntry(this.layout, sheet.file);
        const draw = (svg) => {
            image.innerHTML = composeSheetSvg(svg, entry, sheet.texts);
            document.documentElement.dataset.sheet = sheet.file;
            // The paper follows the sheet (style.css): landscape for a sheet wider than high.
            image.dataset.paper = entry.width > entry.height ? "landscape" : "portrait";
        };
        const template = this.template(entry);
        if (typeof template === "string")
            draw(template);
        else
            template.then(draw, (error) => showError(String(error.message || error)));
    }

    async open(input) {
        const file = input.files && input.files[0];
        input.value = "";
        if (!file)
            return;
        const opened = this.core.openProject(new Uint8Array(await file.arrayBuffer()));
        // What the open set before an error stays set, as in the window.
        for (const [control, value] of opened.steps) {
            if (control.startsWith("RadioButton")) {
                byId(control).checked = value;
                this.core.setMode(this.riser.checked, this.section.checked);
                if (value)
                    this.showModeFields();
            } else {
                byId(control).value = value;
            }
        }
        if (opened.error !== undefined) {
            showError(opened.error);
            return;
        }
        this.fileName = file.name;
        this.named = true;
        this.setPage(kSystem);
    }

    save() {
        const saved = this.core.saveProject();
        if (saved.error !== undefined) {
            showError(saved.error);
            return;
        }
        download(new Blob([saved.bytes], { type: "application/octet-stream" }), this.fileName);
    }

    // The sheet as drawn on the page, as a file of its own named after the project.
    exportSvg() {
        const svg = byId("Image1").querySelector("svg");
        if (byId("ExportSvg").disabled || !svg)
            return;
        const markup = '<?xml version="1.0" encoding="UTF-8"?>\n' + new XMLSerializer().serializeToString(svg) + "\n";
        download(new Blob([markup], { type: "image/svg+xml" }), this.fileName.replace(/(\.[^.]*)?$/, ".svg"));
    }

    // The calculation note of the project, laid out from what the core wrote.
    showNote() {
        if (byId("ShowNote").disabled)
            return;
        const made = this.core.calculationNote(this.separator);
        if (made.error !== undefined) {
            showError(made.error);
            return;
        }
        fillNote(byId("Note"), made, this.named ? this.fileName : made.words.unnamedProject, noteDate());
        this.noteShown = true;
        document.documentElement.dataset.view = "note";
        byId("TabSheet4").hidden = true;
        byId("NotePage").hidden = false;
        window.scrollTo(0, 0);
        byId("NoteBack").focus();
    }

    hideNote() {
        this.noteShown = false;
        delete document.documentElement.dataset.view;
        byId("NotePage").hidden = true;
    }

    closeNote() {
        this.hideNote();
        byId("TabSheet4").hidden = false;
        byId("ShowNote").focus();
    }

    // The sheet, then the browser's print of it.
    print() {
        if (byId("SpeedButton5").disabled)
            return;
        byId("Image1").scrollIntoView({ block: "start" });
        window.print();
    }
}

function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The box takes the focus (its OK button) and, once closed, gives it back to
// the control that had it, so that a refused field can be typed into again.
function showMessage(title, text) {
    const box = byId("MessageBox");
    byId("MessageBoxTitle").textContent = title;
    byId("MessageBoxText").textContent = text;
    if (box.open)
        return;
    const previous = document.activeElement;
    box.addEventListener("close", () => {
        if (previous && previous !== document.body && previous.isConnected && !previous.hidden)
            previous.focus();
    }, {once: true});
    box.showModal();
    byId("MessageBoxOk").focus();
}

function showError(text) {
    showMessage(kApplicationTitle, text);
}

async function start() {
    const [core, layout] = await Promise.all([
        ZorvikCore(),
        fetch("sheets/layout.json").then((response) => response.json()),
    ]);
    window.zorvikWizard = new Wizard(core, layout);
    window.zorvikAlbum = new Album(window.zorvikWizard, showError);
    byId("Loading").hidden = true;
    document.documentElement.dataset.ready = "true";
    performance.mark("zorvik-ready");
}

start().catch((error) => {
    byId("Loading").textContent = `Страница не загрузилась: ${error.message || error}`;
});

// The worker that keeps the page's files for a start with no server (sw.js,
// written by the build); registered once the page has loaded, so that the
// worker's own fetches never hold up the core's.
window.addEventListener("load", () => {
    if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").catch((error) => console.warn(`sw.js: ${error.message || error}`));
});
