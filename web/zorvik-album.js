// The object's album on the page: project files picked or dropped, the core's
// summary of them (zorvik-core's makeAlbum: the rows, totals and texts the
// desktop's album writes), each sheet drawn as the result page draws it and,
// when asked, each note laid out as the result page lays it out. The album is
// shown as the pages it prints on, so that the sheet numbers the core gives
// (numberAlbum) are those on paper: the page lays out its summary and notes
// into pages itself, measured at the paper's width, before it numbers them.
import { composeSheetSvg, sheetLayoutEntry } from "./zorvik-sheet.js";
import { element, fillNote, noteDate } from "./zorvik-note.js";

const byId = (id) => document.getElementById(id);

// The printable areas, in millimetres, of the album's papers (style.css's
// @page a4-landscape, a4-portrait and note).
const kLandscape = { width: 277, height: 190 };
const kPortrait = { width: 190, height: 277 };
const kNotePaper = { width: 180, height: 267 };
// The share of a page's height its content may fill: the rest keeps the sheet
// number's line and whatever the printer rounds.
const kFill = 0.88;
const kPixelsPerMm = 96 / 25.4;

const kSummaryTitle = "Ведомость расчётов";
const kSummaryHeads = ["№", "Проект", "Вид"];
const kResultsHead = "Результаты";
const kSheetHead = "Лист / Примечание";

function sheetNumberText(sheet, count) {
    return `Лист ${sheet} из ${count}`;
}

function isProjectFile(file) {
    return /\.zv$/i.test(file.name);
}

export class Album {
    constructor(wizard, showError) {
        this.wizard = wizard;
        this.showError = showError;
        this.files = [];
        this.generation = 0;
        this.section = byId("AlbumPage");
        this.pages = byId("AlbumPages");
        this.notes = byId("CheckNotes");
        this.connect();
    }

    connect() {
        byId("SpeedButtonAlbum").addEventListener("click", () => this.show());
        byId("AlbumBack").addEventListener("click", () => this.close());
        byId("AlbumPrint").addEventListener("click", () => this.print());
        byId("AlbumChoose").addEventListener("click", () => byId("AlbumFiles").click());
        byId("AlbumFiles").addEventListener("change", (event) => {
            const files = [...event.target.files];
            event.target.value = "";
            this.load(files);
        });
        this.notes.addEventListener("change", () => {
            if (this.files.length > 0)
                this.build();
        });
        // Files dropped anywhere on the page while the album shows.
        for (const type of ["dragenter", "dragover"]) {
            document.addEventListener(type, (event) => {
                if (this.section.hidden)
                    return;
                event.preventDefault();
                event.dataTransfer.dropEffect = "copy";
                this.section.classList.add("album-dropping");
            });
        }
        document.addEventListener("dragleave", (event) => {
            if (event.relatedTarget === null)
                this.section.classList.remove("album-dropping");
        });
        document.addEventListener("drop", (event) => {
            if (this.section.hidden)
                return;
            event.preventDefault();
            this.section.classList.remove("album-dropping");
            this.load([...event.dataTransfer.files]);
        });
        document.addEventListener("keydown", (event) => {
            if (event.altKey && event.key === "ArrowLeft" && !this.section.hidden && !byId("MessageBox").open) {
                event.preventDefault();
                this.close();
            }
        });
    }

    show() {
        byId("TabSheet1").hidden = true;
        this.section.hidden = false;
        document.documentElement.dataset.view = "album";
        byId("AlbumChoose").focus();
    }

    close() {
        this.section.hidden = true;
        delete document.documentElement.dataset.view;
        this.wizard.setPage(0);
        byId("SpeedButtonAlbum").focus();
    }

    async load(files) {
        const projects = files.filter(isProjectFile);
        this.files = await Promise.all(projects.map(async (file) => ({
            name: file.name,
            bytes: new Uint8Array(await file.arrayBuffer()),
        })));
        await this.build();
    }

    // The album of the files held, laid out into its pages and numbered.
    async build() {
        const generation = ++this.generation;
        delete this.pages.dataset.ready;
        byId("AlbumPrint").disabled = true;
        const album = this.wizard.core.makeAlbum(this.files, this.wizard.separator, this.notes.checked);
        this.pages.replaceChildren();
        if (album.projects.length === 0) {
            this.showError(album.error);
            return;
        }
        const measure = document.createElement("div");
        measure.className = "album-measure";
        document.body.append(measure);
        let notePages, summaryPages;
        try {
            notePages = album.projects.map((project) => (project.note ? this.notePages(project, measure) : []));
            summaryPages = this.summaryPages(album, measure);
        } finally {
            measure.remove();
        }
        const numbering = this.wizard.core.numberAlbum(summaryPages.length, notePages.map((pages) => pages.length));
        const footer = (sheet, label) => {
            const line = element("p", "", "album-footer");
            line.append(element("span", label || ""), element("span", sheetNumberText(sheet, numbering.sheetCount)));
            return line;
        };
        summaryPages.forEach((page, i) => {
            for (const cell of page.querySelectorAll("td[data-project]")) {
                const project = album.projects[Number(cell.dataset.project)];
                if (project.hasSheet)
                    cell.textContent = String(numbering.firstSheet[Number(cell.dataset.project)]);
            }
            page.append(footer(i + 1));
            this.pages.append(page);
        });
        const drawn = [];
        album.projects.forEach((project, i) => {
            if (!project.hasSheet)
                return;
            const first = numbering.firstSheet[i];
            const sheet = this.sheetPage(project, footer(first, project.label));
            this.pages.append(sheet.page);
            drawn.push(sheet.drawing);
            notePages[i].forEach((page, k) => {
                page.append(footer(first + 1 + k, project.label));
                this.pages.append(page);
            });
        });
        try {
            await Promise.all(drawn);
        } catch (error) {
            if (generation === this.generation)
                this.showError(String(error.message || error));
            return;
        }
        if (generation !== this.generation)
            return;
        this.pages.dataset.sheetCount = String(numbering.sheetCount);
        this.pages.dataset.ready = "true";
        byId("AlbumPrint").disabled = false;
        if (album.error !== undefined)
            this.showError(album.error);
    }

    // The summary's table laid out at the landscape paper's width and cut into
    // pages, the table's head on each, the totals after the last row.
    summaryPages(album, measure) {
        const table = this.summaryTable(album);
        const title = element("h3", kSummaryTitle, "album-title");
        const totals = document.createElement("div");
        totals.className = "album-totals";
        totals.append(...album.totals.map((line) => element("p", line)));
        measure.style.width = `${kLandscape.width}mm`;
        measure.replaceChildren(title, table, totals);
        const available = kLandscape.height * kPixelsPerMm * kFill;
        const titleHeight = outerHeight(title);
        const headHeight = table.tHead.getBoundingClientRect().height;
        const rows = [...table.tBodies[0].rows];
        const heights = rows.map((row) => row.getBoundingClientRect().height);
        const totalsHeight = outerHeight(totals);

        const pages = [];
        let page = null;
        let used = 0;
        const newPage = () => {
            page = { rows: [], totals: false };
            pages.push(page);
            used = titleHeight + headHeight;
        };
        newPage();
        rows.forEach((row, i) => {
            if (used + heights[i] > available && page.rows.length > 0)
                newPage();
            page.rows.push(row);
            used += heights[i];
        });
        if (used + totalsHeight > available) {
            newPage();
            page.rows = null;
        }
        page.totals = true;

        return pages.map((content, i) => {
            const sheet = document.createElement("div");
            sheet.className = "album-page album-summary album-landscape";
            sheet.append(element("h3", i === 0 ? kSummaryTitle : `${kSummaryTitle} (продолжение)`, "album-title"));
            if (content.rows !== null) {
                const pageTable = table.cloneNode(false);
                pageTable.append(table.tHead.cloneNode(true));
                const body = document.createElement("tbody");
                body.append(...content.rows);
                pageTable.append(body);
                const box = document.createElement("div");
                box.className = "album-table-box";
                box.tabIndex = 0;
                box.setAttribute("role", "region");
                box.setAttribute("aria-label", i === 0 ? kSummaryTitle : `${kSummaryTitle} (продолжение)`);
                box.append(pageTable);
                sheet.append(box);
            }
            if (content.totals)
                sheet.append(totals);
            return sheet;
        });
    }

    summaryTable(album) {
        const table = document.createElement("table");
        table.className = "album-summary-table";
        const head = table.createTHead().insertRow();
        for (const text of [...kSummaryHeads, ...album.inputHeads, kResultsHead, kSheetHead]) {
            const cell = element("th", text);
            cell.scope = "col";
            head.append(cell);
        }
        const body = table.createTBody();
        album.projects.forEach((project, i) => {
            const row = body.insertRow();
            row.dataset.label = project.label;
            row.append(element("td", String(project.number)), element("td", project.label),
                       element("td", project.kind || "—"));
            if (project.computed) {
                for (const input of project.inputs)
                    row.append(element("td", input, "album-number"));
                const results = document.createElement("td");
                results.className = "album-results";
                // As the desktop's summary writes them: one after another, "; " between.
                project.results.forEach((result, k) => {
                    if (k > 0)
                        results.append("; ");
                    results.append(element("span", `${result.symbol} = ${result.text}`));
                });
                row.append(results);
            } else {
                const nothing = element("td", "—");
                nothing.colSpan = album.inputHeads.length + 1;
                row.append(nothing);
            }
            const sheet = element("td", project.hasSheet ? "" : project.remark,
                                  project.hasSheet ? "album-sheet-number" : "album-remark");
            sheet.dataset.project = String(i);
            row.append(sheet);
        });
        return table;
    }

    // A project's note laid out as the result page's, measured at the note's
    // paper width and cut into pages between its blocks (a result, a remark).
    notePages(project, measure) {
        const article = byId("Note").cloneNode(true);
        article.removeAttribute("id");
        for (const named of article.querySelectorAll("[id]"))
            named.removeAttribute("id");
        if (project.note.error !== undefined)
            throw new Error(project.note.error);
        fillNote(article, project.note, project.label, noteDate());
        measure.style.width = `${kNotePaper.width}mm`;
        const holder = document.createElement("div");
        holder.className = "album-note";
        holder.append(article);
        measure.replaceChildren(holder);

        const blocks = [];
        for (const child of article.children) {
            if (child.matches("ol, [data-note=remarks]") && child.children.length > 0)
                blocks.push(...[...child.children].map((item) => ({ item, wrapper: child })));
            else
                blocks.push({ item: child, wrapper: null });
        }
        const tops = blocks.map((block) => block.item.getBoundingClientRect().top);
        tops.push(article.getBoundingClientRect().bottom);
        const available = kNotePaper.height * kPixelsPerMm * kFill;

        const pages = [];
        let start = tops[0];
        let current = [];
        blocks.forEach((block, i) => {
            block.top = tops[i];
            if (tops[i + 1] - start > available && current.length > 0) {
                // A heading goes over with what it heads.
                const carried = [];
                while (current.length > 1 && current[current.length - 1].item.matches("h2, h3, .note-small"))
                    carried.unshift(current.pop());
                pages.push(current);
                current = carried;
                start = carried.length > 0 ? carried[0].top : tops[i];
            }
            current.push(block);
        });
        pages.push(current);

        return pages.map((blocksOfPage) => {
            const page = document.createElement("div");
            page.className = "album-page album-note";
            page.dataset.project = String(project.number);
            const pageArticle = article.cloneNode(false);
            let wrapper = null, copy = null;
            for (const { item, wrapper: from } of blocksOfPage) {
                if (from === null) {
                    pageArticle.append(item);
                    wrapper = null;
                    continue;
                }
                if (from !== wrapper) {
                    wrapper = from;
                    copy = from.cloneNode(false);
                    pageArticle.append(copy);
                }
                copy.append(item);
            }
            page.append(pageArticle);
            return page;
        });
    }

    // A project's sheet page, its drawing made once its template is in.
    sheetPage(project, footer) {
        const entry = sheetLayoutEntry(this.wizard.layout, project.sheet.file);
        const landscape = entry.width > entry.height;
        const page = document.createElement("div");
        page.className = `album-page album-sheet ${landscape ? "album-landscape" : "album-portrait"}`;
        page.dataset.project = String(project.number);
        page.dataset.sheet = project.sheet.file;
        const figure = document.createElement("figure");
        figure.className = "album-drawing";
        figure.setAttribute("aria-label", `Лист результатов: ${project.label}`);
        page.append(figure, footer);
        const draw = (svg) => {
            figure.innerHTML = composeSheetSvg(svg, entry, project.sheet.texts);
        };
        return { page, drawing: Promise.resolve(this.wizard.template(entry)).then(draw) };
    }

    print() {
        if (byId("AlbumPrint").disabled)
            return;
        window.print();
    }
}

// An element's height with its margins, as it takes its place on a page.
function outerHeight(block) {
    const style = getComputedStyle(block);
    return block.getBoundingClientRect().height + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
}
