// Lays out a calculation note from what the core wrote (zorvik-core's
// calculationNote for the result page, makeAlbum's notes for the album): one
// layout for both, so that a note reads the same wherever it is shown. The
// article it fills carries the places of the note's pieces as data-note-word
// (the core's words around the content) and data-note (the content).

export function element(tag, text, className) {
    const made = document.createElement(tag);
    made.textContent = text;
    if (className)
        made.className = className;
    return made;
}

// Today as the desktop's note writes its date: DD.MM.YYYY.
export function noteDate(today = new Date()) {
    return [today.getDate(), today.getMonth() + 1]
        .map((n) => String(n).padStart(2, "0")).concat(today.getFullYear()).join(".");
}

// A result of the note as the desktop arranges it: its number and title, the
// formula, then the numbers and the value, each line under the formula's "=".
function noteResult(number, result) {
    const item = document.createElement("li");
    item.dataset.name = result.name;
    item.append(element("h4", `${number}. ${result.title}`));
    const equals = result.formula.indexOf("=");
    const lines = document.createElement("div");
    lines.className = "note-formula";
    const unit = result.unit ? ` ${result.unit}` : "";
    const value = element("span", `= ${result.uncut} → ${result.stored}${unit}`, "note-value");
    const remark = element("span", `(${result.cutRemark})`, "note-cut");
    const valueLine = element("span", "");
    valueLine.append(value, " ", remark);
    lines.append(element("span", result.formula.slice(0, equals).trimEnd()),
                 element("span", result.formula.slice(equals)),
                 element("span", ""), element("span", `= ${result.substituted}`),
                 element("span", ""), valueLine);
    item.append(lines);
    return item;
}

// Fills `article` with the note `made` ({note, words}) of the project called
// `project`, dated `date`.
export function fillNote(article, made, project, date) {
    const note = made.note;
    const place = (name) => article.querySelector(`[data-note="${name}"]`);
    for (const word of article.querySelectorAll("[data-note-word]"))
        word.textContent = made.words[word.dataset.noteWord];
    place("object").textContent = note.object;
    place("project").textContent = project;
    place("date").textContent = date;
    place("program").textContent = note.program;
    place("inputs").tBodies[0].replaceChildren(...note.inputs.map((input) => {
        const row = document.createElement("tr");
        for (const text of [input.caption, input.symbol, input.value, input.unit])
            row.append(element("td", text));
        return row;
    }));
    place("results").replaceChildren(...note.results.map((result, i) => noteResult(i + 1, result)));
    place("remarks").replaceChildren(...note.remarks.map((remark) => element("p", remark)));
}
