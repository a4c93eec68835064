"""The web page in a headless Chromium, against the native CLI.

    ZORVIK_WEB_DIR=build/web /usr/bin/python3 -m unittest -v tests/web/page/test_page.py

Every expected value comes from build/dev/bin/zorvik-cli (ZORVIK_CLI) run on the
same project file, or from the desktop core's own sources. The page is served
from a private copy of ZORVIK_WEB_DIR. ZORVIK_WEB_SCREENSHOTS, when set, gets a
screenshot of each page at each width of the layout test.
"""
import base64
import collections
import decimal
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pagefixture as fx  # noqa: E402

from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.common.print_page_options import PrintOptions  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

PAGES = ["TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"]
DONE_TEXT = "РАСЧЕТ ПРОИЗВЕДЕН УСПЕШНО"

SERVER = None
WORK = None
PROJECTS = None
EXAMPLES = fx.ROOT / "examples"


def setUpModule():
    global SERVER, WORK, PROJECTS
    folder = fx.checked_page_folder()
    WORK = Path(tempfile.mkdtemp(prefix="zorvik-page-"))
    SERVER = fx.StaticServer(fx.copy_build(folder, WORK))
    PROJECTS = WORK / "projects"
    PROJECTS.mkdir()


def tearDownModule():
    if SERVER:
        SERVER.close()
    if WORK:
        shutil.rmtree(WORK, ignore_errors=True)


def number_text(value, separator):
    return ("%.15g" % value).replace(".", separator)


def view_box_numbers(text):
    return [float(v) for v in re.split(r"[\s,]+", (text or "").strip()) if v]


def checks_message(name):
    """A message of the desktop's checks, read from the core's own header."""
    text = (fx.ROOT / "core/Checks.h").read_text(encoding="utf-8")
    return re.search(name + r'\s*=\s*"([^"]*)"', text).group(1)


_generated = None


def generated_projects(count=4):
    """The first projects of tools/generate-projects that the CLI computes and draws."""
    global _generated
    if _generated is None:
        folder = WORK / "generated"
        subprocess.run([sys.executable, fx.ROOT / "tools/generate-projects", folder, "40", "7"], check=True)
        _generated = [p for p in sorted(folder.iterdir())
                      if fx.run_cli("calc", p).returncode == 0 and fx.cli_export_svg(p, ",", WORK)]
    return _generated[:count]


def cli_texts(path):
    """What `zorvik-cli calc` prints for a project, name -> number text, with the mode."""
    done = fx.run_cli("calc", path)
    if done.returncode != 0:
        raise AssertionError(f"zorvik-cli calc {path}: {done.stderr.strip()}")
    texts = dict(line.split("=", 1) for line in done.stdout.splitlines())
    return texts, texts.pop("mode")


def cli_note_text(path, separator, into):
    """The words of the desktop's note of a project (zorvik-cli note), spaces collapsed."""
    pdf = Path(into) / f"{Path(path).stem}.{'comma' if separator == ',' else 'point'}.note.pdf"
    done = fx.run_cli("note", path, pdf, "--separator", separator)
    if done.returncode != 0:
        raise AssertionError(f"zorvik-cli note {path}: {done.stderr.strip()}")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    return " ".join(text.split())


def project_from(example, name, changes=None):
    """A copy of an example with some inputs changed, written as the desktop writes."""
    values, mode = fx.cli_calc(EXAMPLES / example)
    values.update(changes or {})
    return fx.write_project(PROJECTS / name, mode == "riser", values)


class PageCase(unittest.TestCase):
    lang = "ru-RU"
    separator = ","
    performance_log = False

    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(dir=WORK))
        cls.downloads = cls.tmp / "downloads"
        cls.downloads.mkdir()
        cls.driver = fx.start_chromium(cls.lang, profile_dir=cls.tmp / "profile", download_dir=cls.downloads,
                                       performance_log=cls.performance_log)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    # --- driving the page ---

    def load(self):
        self.driver.get(SERVER.url())
        fx.wait_ready(self.driver)
        self.assertEqual(self.shown_pages(), ["TabSheet1"])

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def shown_pages(self):
        return [p for p in PAGES if self.el(p).is_displayed()]

    def wait_page(self, page, timeout=10):
        try:
            WebDriverWait(self.driver, timeout).until(lambda d: self.shown_pages() == [page] or self.box_open())
        except TimeoutException:
            self.fail(f"waiting for {page}, the page shows {self.shown_pages()}")
        if self.box_open():
            self.fail(f"waiting for {page}, a box came: {self.box()}")

    def click(self, element_id):
        self.el(element_id).click()

    def type_into(self, element_id, text, enter=False):
        edit = self.el(element_id)
        self.assertTrue(edit.is_displayed(), f"{element_id} is not shown")
        edit.click()
        edit.send_keys(Keys.CONTROL, "a")
        edit.send_keys(text + (Keys.ENTER if enter else ""))

    def open_file(self, path):
        self.driver.find_element(By.ID, "OpenFile").send_keys(str(path))

    def box_open(self):
        return self.driver.execute_script("const b = document.getElementById('MessageBox'); return !!(b && b.open)")

    def box(self):
        return (self.el("MessageBoxTitle").text, self.el("MessageBoxText").text)

    def wait_box(self, timeout=10):
        try:
            WebDriverWait(self.driver, timeout).until(lambda d: self.box_open())
        except TimeoutException:
            self.fail(f"no message box; the page shows {self.shown_pages()}")
        return self.box()

    def open_and_check_values(self, path):
        """Opens a project from the start page: the mode and every edit show
        what zorvik-cli calc reads from it."""
        values, mode = fx.cli_calc(path)
        self.load()
        self.open_file(path)
        self.wait_page("TabSheet2")
        self.assertEqual(self.el("RadioButton1").is_selected(), mode == "riser")
        self.assertEqual(self.el("RadioButton2").is_selected(), mode == "section")
        shown = {}
        for field in fx.FIELD_ORDER:
            text = self.el(fx.EDIT_OF[field]).get_attribute("value")
            shown[field] = float(text.replace(",", ".")) if text.strip() else None
        self.assertEqual(shown, {f: values[f] for f in fx.FIELD_ORDER})

    def tab_to(self, control):
        """Presses Tab from nowhere until the control has the focus; returns it."""
        self.driver.execute_script("document.activeElement.blur()")
        for _ in range(12):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            if self.driver.switch_to.active_element.get_attribute("id") == control:
                break
        focused = self.driver.switch_to.active_element
        self.assertEqual(focused.get_attribute("id"), control, "not reached by Tab")
        return focused

    def go_to_result(self, path):
        """Opens a project and goes on to its result page."""
        self.load()
        self.open_file(path)
        self.wait_page("TabSheet2")
        self.click("Button_Go")
        self.wait_page("TabSheet3")
        self.click("Button_Go")
        self.wait_page("TabSheet4")

    def page_sheet(self):
        try:
            WebDriverWait(self.driver, 10).until(
                lambda d: d.find_elements(By.CSS_SELECTOR, "#Image1 svg text") or self.box_open())
        except TimeoutException:
            self.fail("no sheet with texts in #Image1")
        self.assertFalse(self.box_open(), f"a box instead of the sheet: {self.box_open() and self.box()}")
        found = self.driver.execute_script(fx.PAGE_SVG_TEXTS_JS, "#Image1 svg")
        self.assertIsNotNone(found, "no <svg> in #Image1")
        self.assertNotIn("error", found, found.get("error"))
        return found["viewBox"], [tuple(t) for t in found["texts"]]

    def assert_sheet_is_export(self, project, separator):
        svg = fx.cli_export_svg(project, separator, self.tmp)
        self.assertIsNotNone(svg, f"zorvik-cli export made no sheet of {project}")
        view_box, expected = fx.svg_file_texts(svg)
        page_view_box, actual = self.page_sheet()
        self.assertEqual(view_box_numbers(page_view_box), view_box_numbers(view_box), "the sheet's coordinates differ")
        missing, extra = fx.match_texts(expected, actual)
        if missing or extra:
            self.fail(f"{len(expected)} texts in the export, {len(actual)} on the page; "
                      f"not on the page: {missing[:8]}; only on the page: {extra[:8]}")

    def assert_svg_download(self, project, name, separator):
        """ЧЕРТЕЖ SVG downloads `name`, an SVG document of its own with the
        export's texts in the export's places."""
        folder = Path(tempfile.mkdtemp(prefix="svg-", dir=self.tmp))
        fx.allow_downloads(self.driver, folder)
        self.click("ExportSvg")
        files = fx.wait_for_download(folder)
        self.assertEqual([p.name for p in files], [name])
        root = fx.ET.fromstring(files[0].read_bytes())
        self.assertEqual(root.tag, fx.SVG_NS + "svg")
        view_box, expected = fx.svg_file_texts(fx.cli_export_svg(project, separator, self.tmp))
        saved_view_box, saved = fx.svg_file_texts(files[0])
        self.assertEqual(view_box_numbers(saved_view_box), view_box_numbers(view_box))
        missing, extra = fx.match_texts(expected, saved)
        self.assertEqual((missing, extra), ([], []), "the file's texts are not the export's")

    def fresh_downloads(self, name):
        folder = self.tmp / name
        folder.mkdir()
        fx.allow_downloads(self.driver, folder)
        return folder


class WizardTest(PageCase):
    def test_ready_start_page(self):
        self.load()
        marks = self.driver.execute_script("return performance.getEntriesByName('zorvik-ready', 'mark').length")
        self.assertEqual(marks, 1)
        self.assertFalse(self.el("Button_Back").is_displayed())
        self.assertTrue(self.el("SpeedButton2").is_displayed())
        self.assertTrue(self.el("SpeedButton1").is_displayed())
        self.assertEqual(self.el("OpenFile").get_attribute("accept"), ".zv")

    def test_typed_project_to_sheet_and_save(self):
        # Each example typed by hand: its sheet is the export's and its save the
        # desktop's resave of the example.
        rows = [
            ("riser, commas, Enter for Go", "riser.zv", ",", True),
            ("section, points, Вперед clicked", "section.zv", ".", False),
        ]
        for name, example, typed_separator, enter in rows:
            with self.subTest(name):
                values, mode = fx.cli_calc(EXAMPLES / example)
                riser = mode == "riser"
                self.load()
                self.click("SpeedButton2")
                self.wait_page("TabSheet2")
                self.assertTrue(self.el("Button_Back").is_displayed())
                self.click("RadioButton1" if riser else "RadioButton2")
                self.assertEqual(self.el("EditX6").is_displayed(), not riser, "EditX6 shown in the wrong mode")
                system = ["FloorHeight", "FloorCount", "HeaterHeight"] if riser else ["CompensatorCount"]
                section = ([] if riser else ["SectionLength"]) + [
                    "ExpansionCoef", "OuterDiameter", "MountTemp", "FluidTemp"]
                for page, fields, next_page in (("TabSheet2", system, "TabSheet3"),
                                                ("TabSheet3", section, "TabSheet4")):
                    for i, field in enumerate(fields):
                        last = i == len(fields) - 1
                        self.type_into(fx.EDIT_OF[field], number_text(values[field], typed_separator),
                                       enter=enter and last)
                    if page == "TabSheet3":
                        self.assertEqual(self.el("EditX1").is_displayed(), not riser, "EditX1 in the wrong mode")
                    if not enter:
                        self.click("Button_Go")
                    self.wait_page(next_page)
                self.assertEqual(self.el("Label9").text, DONE_TEXT)
                self.assertFalse(self.el("Button_Go").is_displayed())
                self.assert_sheet_is_export(EXAMPLES / example, ",")
                folder = self.fresh_downloads("typed-" + example)
                self.click("SpeedButton6")
                files = fx.wait_for_download(folder)
                self.assertEqual([p.name for p in files], ["project.zv"])
                self.assertEqual(files[0].read_bytes(), fx.cli_resave(EXAMPLES / example, self.tmp))
                # A project never opened is named as its save names it.
                self.assert_svg_download(EXAMPLES / example, "project.svg", ",")

    def test_open_shows_values_then_sheet(self):
        rows = [("riser example", EXAMPLES / "riser.zv"), ("section example", EXAMPLES / "section.zv"),
                ("section of 12.5 m, 2 compensators",
                 project_from("section.zv", "len12.5.zv", {"SectionLength": 12.5, "CompensatorCount": 2}))]
        for name, path in rows:
            with self.subTest(name):
                self.open_and_check_values(path)
                self.click("Button_Go")
                self.wait_page("TabSheet3")
                self.click("Button_Go")
                self.wait_page("TabSheet4")
                self.assert_sheet_is_export(path, ",")

    def test_refused_input_keeps_the_page(self):
        # (name, example, page of the field, field, typed text, file value for
        # the CLI or None for a text that is no number)
        rows = [
            ("not a number", "section.zv", "TabSheet3", "OuterDiameter", "abc", None),
            ("below the minimum, comma", "riser.zv", "TabSheet2", "FloorHeight", "1,4", 1.4),
            ("below the minimum", "section.zv", "TabSheet3", "OuterDiameter", "10", 10),
            ("above the maximum", "riser.zv", "TabSheet2", "FloorCount", "101", 101),
            ("above the maximum, point", "section.zv", "TabSheet3", "FluidTemp", "100.5", 100.5),
        ]
        wrong_format = checks_message("kWrongFormatMessage")
        for name, example, page, field, typed, file_value in rows:
            with self.subTest(name):
                if file_value is None:
                    # The field's caption as the CLI names it, with the core's message.
                    probe = project_from(example, f"probe-{field}.zv", {field: -1})
                    caption = fx.cli_error(probe).split(": ")[0]
                    expected = (caption, wrong_format)
                else:
                    bad = project_from(example, f"bad-{field}-{file_value}.zv", {field: file_value})
                    expected = tuple(fx.cli_error(bad).split(": ", 1))
                self.load()
                self.open_file(EXAMPLES / example)
                self.wait_page("TabSheet2")
                if page == "TabSheet3":
                    self.click("Button_Go")
                    self.wait_page("TabSheet3")
                self.type_into(fx.EDIT_OF[field], typed)
                self.click("Button_Go")
                self.assertEqual(self.wait_box(), expected)
                self.assertTrue(self.driver.execute_script(
                    "return document.getElementById('MessageBox').matches(':modal')"), "the box is not modal")
                self.assertEqual(self.shown_pages(), [page])
                self.click("MessageBoxOk")
                WebDriverWait(self.driver, 5).until(lambda d: not self.box_open(), "the box stays open")
                self.assertEqual(self.shown_pages(), [page])

    def test_save_after_open_is_the_desktops(self):
        for path in (EXAMPLES / "riser.zv", EXAMPLES / "section.zv", *generated_projects(2)):
            with self.subTest(path.name):
                self.go_to_result(path)
                folder = self.fresh_downloads("open-" + path.name)
                self.click("SpeedButton6")
                files = fx.wait_for_download(folder)
                self.assertEqual([p.name for p in files], [path.name])
                self.assertEqual(files[0].read_bytes(), fx.cli_resave(path, self.tmp))

    def test_broken_files(self):
        # (name, file lines, page the error shows on): an open that fails stays on
        # the start page; a calculation that fails stays on the section page.
        rows = [
            ("a word for a number", ["TRUE", "0", "abc"], "TabSheet1"),
            ("a number beyond double", ["TRUE", "0", "150", "1e999", "10000", "90000", "0", "3000", "5000", "500"],
             "TabSheet1"),
            ("neither mode", ["maybe", "0", "150", "20000", "10000", "90000", "0", "3000", "5000", "500"],
             "TabSheet3"),
        ]
        for name, lines, page in rows:
            with self.subTest(name):
                path = PROJECTS / ("broken-" + name.replace(" ", "-") + ".zv")
                path.write_bytes(("\r\n".join(lines) + "\r\n").encode())
                expected = fx.cli_error(path)
                self.load()
                self.open_file(path)
                if page != "TabSheet1":
                    self.wait_page("TabSheet2")
                    self.click("Button_Go")
                    self.wait_page("TabSheet3")
                    self.click("Button_Go")
                # The desktop's box ends the error's text with a full stop.
                self.assertIn(self.wait_box()[1], (expected, expected + "."))
                self.assertEqual(self.shown_pages(), [page])

    def test_no_drawing(self):
        rows = [("1.5 compensators", project_from("section.zv", "comp1.5.zv", {"CompensatorCount": 1.5})),
                ("2.5 floors", project_from("riser.zv", "floors2.5.zv", {"FloorCount": 2.5}))]
        for name, path in rows:
            with self.subTest(name):
                fx.cli_calc(path)
                self.assertIsNone(fx.cli_export_svg(path, ",", self.tmp), "the CLI drew a sheet")
                self.go_to_result(path)
                missing = self.el("SheetMissing")
                self.assertTrue(missing.is_displayed())
                self.assertRegex(missing.text, "[А-Яа-яЁё]{4}")
                for control in ("SpeedButton5", "ExportSvg", "ShowNote"):
                    self.assertFalse(self.el(control).is_enabled(), f"{control} is enabled")
                self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#Image1 svg"), [])

    def test_sheet_drawn_in_the_click(self):
        # Once the page has shown a sheet of the kind, a later "Вперед >>" has
        # the sheet in place when its click returns.
        for example in ("riser.zv", "section.zv"):
            with self.subTest(example):
                self.go_to_result(EXAMPLES / example)
                self.page_sheet()
                self.click("Button_Back")
                self.wait_page("TabSheet3")
                drawn = self.driver.execute_script(
                    "const image = document.getElementById('Image1');"
                    "image.querySelectorAll('text').forEach(t => t.__old = true);"
                    "document.getElementById('Button_Go').click();"
                    "const texts = [...image.querySelectorAll('svg text')];"
                    "return [texts.length, texts.filter(t => !t.__old).length]")
                self.assertGreater(drawn[0], 0, "no sheet when the click returned")
                self.assertEqual(drawn[1], drawn[0], "the sheet was not drawn anew")
                self.wait_page("TabSheet4")

    def test_print(self):
        # (row, example, how): Selenium's print on A4 in the sheet's orientation,
        # and the page's own @page size, as a user's print dialog takes it.
        rows = [("section, Selenium A4", "section.zv", "selenium"), ("riser, Selenium A4", "riser.zv", "selenium"),
                ("section, the page's @page", "section.zv", "css"), ("riser, the page's @page", "riser.zv", "css")]
        for name, example, how in rows:
            with self.subTest(name):
                export = fx.cli_export_svg(EXAMPLES / example, ",", self.tmp)
                view_box, sheet = fx.svg_file_texts(export)
                _, _, width, height = view_box_numbers(view_box)
                self.go_to_result(EXAMPLES / example)
                self.page_sheet()
                self.driver.execute_script("window.__prints = 0; window.print = () => { window.__prints++; };")
                self.click("SpeedButton5")
                self.assertEqual(self.driver.execute_script("return window.__prints"), 1)
                if how == "selenium":
                    options = PrintOptions()
                    options.page_width, options.page_height = 21.0, 29.7
                    options.orientation = "landscape" if width > height else "portrait"
                    data = self.driver.print_page(options)
                else:
                    data = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]
                pdf = self.tmp / f"print-{how}-{example}.pdf"
                pdf.write_bytes(base64.b64decode(data))
                info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
                self.assertRegex(info, r"Pages:\s+1\n")
                size = [float(v) for v in re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups()]
                # A4 is 595.28 x 841.89 pt; Chromium rounds the page to whole points.
                a4 = sorted(size)
                self.assertTrue(abs(a4[0] - 595.28) < 1.5 and abs(a4[1] - 841.89) < 1.5, f"not A4: {size}")
                self.assertEqual(size[0] > size[1], width > height, "not in the sheet's orientation")
                text = " ".join(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                               check=True).stdout.split())
                values = {" ".join(t.split()) for t, _, _ in sheet if re.match(r"\d", t)}
                self.assertEqual({v for v in values if v not in text}, set(), "values not in the PDF's text")
                for control in ("Label9", "SpeedButton6"):
                    self.assertNotIn(self.el(control).text, text, f"{control} printed")
                images = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True,
                                        check=True).stdout.splitlines()[2:]
                self.assertEqual(images, [], "raster images in the PDF")

    def test_controls_have_names(self):
        controls = {"SpeedButton2", "SpeedButton1", "RadioButton1", "RadioButton2", "Button_Go", "Button_Back",
                    "SpeedButton5", "SpeedButton6", "MessageBoxOk", *fx.EDIT_OF.values()}
        named = {}

        def look():
            # A hidden control has no name in the accessibility tree: each is
            # asked while its page shows it.
            for control in controls - named.keys():
                if self.el(control).is_displayed():
                    named[control] = self.el(control).accessible_name

        self.load()
        look()
        self.open_file(EXAMPLES / "section.zv")
        self.wait_page("TabSheet2")
        look()
        self.click("RadioButton1")
        look()
        self.click("RadioButton2")
        self.click("Button_Go")
        self.wait_page("TabSheet3")
        look()
        self.click("Button_Go")
        self.wait_page("TabSheet4")
        look()
        self.click("Button_Back")
        self.wait_page("TabSheet3")
        self.type_into("EditX1", "abc")
        self.click("Button_Go")
        self.wait_box()
        look()
        self.assertEqual(controls - named.keys(), set(), "controls never shown")
        for control, name in sorted(named.items()):
            with self.subTest(control):
                self.assertRegex(name, r"\w")
        self.assertRegex(self.driver.execute_script(
            "const f = document.getElementById('OpenFile');"
            "return f.getAttribute('aria-label') || [...f.labels].map(l => l.textContent).join(' ')"), r"\w")

    # --- the keyboard alone ---

    def focused_id(self):
        return self.driver.switch_to.active_element.get_attribute("id")

    def press(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def test_focus_is_where_typing_belongs(self):
        # (name, example opened or None for НАЧАТЬ pressed from the keyboard,
        # presses of "Вперед >>" after it, the control that must have the focus)
        rows = [
            ("НАЧАТЬ: the riser's first edit", None, 0, "EditX7"),
            ("opened riser", "riser.zv", 0, "EditX7"),
            ("opened section", "section.zv", 0, "EditX6"),
            ("riser's section page: no section length", "riser.zv", 1, "EditX2"),
            ("section's section page", "section.zv", 1, "EditX1"),
            ("result page", "section.zv", 2, "SpeedButton5"),
        ]
        pages = ["TabSheet2", "TabSheet3", "TabSheet4"]
        for name, example, goes, expected in rows:
            with self.subTest(name):
                self.load()
                if example is None:
                    self.driver.execute_script("document.getElementById('SpeedButton2').focus()")
                    self.press(Keys.ENTER)
                else:
                    self.open_file(EXAMPLES / example)
                self.wait_page(pages[0])
                for step in range(goes):
                    self.click("Button_Go")
                    self.wait_page(pages[step + 1])
                self.assertEqual(self.focused_id(), expected)
                if expected.startswith("EditX"):
                    before = self.el(expected).get_attribute("value")
                    self.press(Keys.END, "7")
                    self.assertEqual(self.el(expected).get_attribute("value"), before + "7",
                                     "a typed digit went elsewhere")

    def test_every_control_by_tab_with_visible_focus(self):
        # Each page's controls in Tab order, each drawn with a focus ring.
        outline_js = ("const s = getComputedStyle(document.activeElement);"
                      "return [s.outlineStyle, parseFloat(s.outlineWidth)]")
        pages = [
            ("TabSheet1", {"SpeedButton2", "SpeedButton1"}),
            ("TabSheet2", {"RadioButton1", "EditX7", "EditX8", "EditX9", "Button_Back", "Button_Go"}),
            ("TabSheet3", {"EditX2", "EditX3", "EditX4", "EditX5", "Button_Back", "Button_Go"}),
            ("TabSheet4", {"SpeedButton5", "SpeedButton6", "ExportSvg", "ShowNote", "Button_Back"}),
        ]
        self.load()
        for number, (page, controls) in enumerate(pages):
            with self.subTest(page):
                if number == 1:
                    self.open_file(EXAMPLES / "riser.zv")
                    self.wait_page(page)
                elif number > 1:
                    # Enter on "Вперед >>" leads on.
                    self.driver.execute_script("document.getElementById('Button_Go').focus()")
                    self.press(Keys.ENTER)
                    self.wait_page(page)
                if number == 2:
                    # The riser's section page asks for no section length.
                    self.assertFalse(self.el("EditX1").is_displayed())
                self.driver.execute_script("document.activeElement.blur()")
                reached = {}
                for _ in range(30):
                    self.press(Keys.TAB)
                    control = self.focused_id()
                    if control in reached:
                        break
                    reached[control] = self.driver.execute_script(outline_js)
                missing = controls - reached.keys()
                self.assertEqual(missing, set(), f"not reached by Tab; reached {list(reached)}")
                for control in controls:
                    style, width = reached[control]
                    self.assertTrue(style != "none" and width >= 2, f"{control} has no visible focus: {style} {width}")

    def test_message_box_takes_the_focus_and_gives_it_back(self):
        # (name, page reached from the section example, the edit typed into and
        # Enter pressed in, a text the page refuses)
        rows = [
            ("system page", "TabSheet2", "EditX6", "abc"),
            ("section page", "TabSheet3", "EditX3", "10"),
        ]
        for name, page, edit, typed in rows:
            with self.subTest(name):
                self.load()
                self.open_file(EXAMPLES / "section.zv")
                self.wait_page("TabSheet2")
                if page == "TabSheet3":
                    self.click("Button_Go")
                    self.wait_page("TabSheet3")
                self.type_into(edit, typed, enter=True)
                self.wait_box()
                self.assertEqual(self.focused_id(), "MessageBoxOk")
                self.press(Keys.ENTER)
                WebDriverWait(self.driver, 5).until(lambda d: not self.box_open(), "Enter left the box open")
                self.assertEqual(self.focused_id(), edit, "the focus did not come back")
                self.assertEqual(self.shown_pages(), [page])
                self.press(Keys.END, "1")
                self.assertEqual(self.el(edit).get_attribute("value"), typed + "1")


class SheetTest(PageCase):
    """The page's sheet for every template, texts and places as the export's."""

    @classmethod
    def projects(cls):
        rows = [("riser example, 5 floors", EXAMPLES / "riser.zv"),
                ("section example, 3 compensators", EXAMPLES / "section.zv")]
        for floors in (1, 2, 3):
            rows.append((f"riser, {floors} floor(s)", project_from(
                "riser.zv", f"riser{floors}.zv",
                {"FloorCount": floors, "FloorHeight": 2.8, "HeaterHeight": 0.6, "OuterDiameter": 25})))
        for count, length in ((1, 12.5), (2, 48.3), (7, 100)):
            rows.append((f"section, {count} compensator(s)", project_from(
                "section.zv", f"section{count}.zv",
                {"CompensatorCount": count, "SectionLength": length, "ExpansionCoef": 0.035})))
        return rows + [(f"generated {p.name}", p) for p in generated_projects()]

    def test_sheet_texts_match_export(self):
        for name, path in self.projects():
            with self.subTest(name):
                self.go_to_result(path)
                self.assert_sheet_is_export(path, self.separator)

    # A start keeps the separator it found, for its browser and language, for
    # the next; a kept one of another language or browser, or a spoilt one,
    # must never decide the numbers of this start.
    def test_separator_kept_by_another_start_is_not_taken(self):
        self.load()
        agent, language = self.driver.execute_script("return [navigator.userAgent, navigator.languages[0]]")
        other = "." if self.separator == "," else ","
        rows = [("another language", f"{agent}\nxx-XX\n{other}"),
                ("another browser", f"Another/1.0\n{language}\n{other}"),
                ("spoilt", f"{agent}\n{language}\n;"),
                ("none kept", None)]
        path = EXAMPLES / "riser.zv"
        for name, kept in rows:
            with self.subTest(name):
                self.driver.execute_script(
                    "if (arguments[0] === null) localStorage.removeItem('zorvik-decimal-separator');"
                    "else localStorage.setItem('zorvik-decimal-separator', arguments[0]);", kept)
                self.go_to_result(path)
                self.assert_sheet_is_export(path, self.separator)

    def test_svg_download(self):
        rows = [("riser example", EXAMPLES / "riser.zv"), ("section example", EXAMPLES / "section.zv"),
                *((f"generated {p.name}", p) for p in generated_projects(2))]
        for name, path in rows:
            with self.subTest(name):
                self.go_to_result(path)
                self.page_sheet()
                self.assert_svg_download(path, path.stem + ".svg", self.separator)


class SheetEnglishTest(SheetTest):
    lang = "en-US"
    separator = "."


# The inputs each mode's wizard asks for.
MODE_INPUTS = {
    "riser": ["FloorHeight", "FloorCount", "HeaterHeight", "ExpansionCoef", "OuterDiameter", "MountTemp", "FluidTemp"],
    "section": ["SectionLength", "CompensatorCount", "ExpansionCoef", "OuterDiameter", "MountTemp", "FluidTemp"],
}

# The page's note as the reader sees it: every text by its place.
PAGE_NOTE_JS = r"""
const cells = (row) => [...row.cells].map((c) => c.textContent);
return {
  title: document.getElementById('NoteTitle').textContent,
  object: document.getElementById('NoteObject').textContent,
  project: document.getElementById('NoteProject').textContent,
  inputs: [...document.querySelectorAll('#NoteInputs tbody tr')].map(cells),
  results: [...document.querySelectorAll('#NoteResults > li')].map((li) => ({
    name: li.dataset.name,
    title: li.querySelector('h4').textContent,
    lines: [...li.querySelector('.note-formula').children].map((c) => c.textContent),
  })),
  remarks: [...document.querySelectorAll('#NoteRemarks p')].map((p) => p.textContent),
};
"""

# Operators and brackets of the note's formulas; what is left are symbols and numbers.
FORMULA_SPLIT = re.compile(r"[\s×/−+()√]+")


class NoteTest(PageCase):
    """The page's calculation note: every number as `zorvik-cli calc` gives it."""

    def show_note(self):
        self.click("ShowNote")
        WebDriverWait(self.driver, 5).until(lambda d: self.el("NotePage").is_displayed(), "the note is not shown")
        self.assertFalse(self.el("TabSheet4").is_displayed())
        return self.driver.execute_script(PAGE_NOTE_JS)

    def assert_number(self, shown, expected, what):
        # The note writes a number as calc does, with the page's separator.
        self.assertEqual(shown, expected.replace(".", self.separator), what)

    def input_fields(self, note, mode):
        """The field of each row of the inputs' table: by the wizard's label of
        the edit, 'caption, unit'; the one row without a unit is the field left."""
        labels = {self.driver.execute_script(f"return document.getElementById('{fx.EDIT_OF[f]}').labels[0]"
                                             ".textContent"): f for f in MODE_INPUTS[mode]}
        fields = [labels.get(f"{caption}, {unit}") for caption, _, _, unit in note["inputs"]]
        left = [f for f in MODE_INPUTS[mode] if f not in fields]
        self.assertEqual(fields.count(None), len(left), f"rows not matched to an edit: {note['inputs']}")
        return [f if f is not None else left.pop() for f in fields]

    def test_numbers_are_the_clis(self):
        rows = [("riser example", EXAMPLES / "riser.zv"), ("section example", EXAMPLES / "section.zv")]
        rows += [(f"generated {p.name}", p) for p in generated_projects(6)]
        modes = set()
        for name, path in rows:
            with self.subTest(name):
                texts, mode = cli_texts(path)
                modes.add(mode)
                self.go_to_result(path)
                note = self.show_note()
                self.assertEqual(note["project"], path.name)
                # Inputs: each once, as calc prints it.
                fields = self.input_fields(note, mode)
                self.assertEqual(sorted(fields), sorted(MODE_INPUTS[mode]))
                symbols = {}
                for field, (caption, symbol, value, unit) in zip(fields, note["inputs"]):
                    self.assert_number(value, texts[field], f"{field} ({caption})")
                    symbols[symbol] = field
                self.assertGreater(len(note["results"]), 0)
                for i, result in enumerate(note["results"]):
                    field = result["name"]
                    self.assertIn(field, texts, "a result calc does not print")
                    self.assertEqual(result["title"].split(". ", 1)[0], str(i + 1), "numbered out of turn")
                    lhs, formula, _, substituted, _, value = result["lines"]
                    symbols[lhs] = field
                    # The numbers put in are calc's values of the symbols, the
                    # method's constants as the formula writes them.
                    symbols_in = [t for t in FORMULA_SPLIT.split(formula.removeprefix("= ")) if t]
                    numbers_in = [t for t in FORMULA_SPLIT.split(substituted.removeprefix("= ")) if t]
                    self.assertEqual(len(symbols_in), len(numbers_in), f"{formula} / {substituted}")
                    pairs = list(zip(symbols_in, numbers_in))
                    for symbol, number in pairs:
                        if symbol in symbols:
                            self.assert_number(number, texts[symbols[symbol]], f"{symbol} in {field}")
                        else:
                            self.assertRegex(symbol, r"^\d+$", f"{symbol} in {field} is no input nor result before it")
                            self.assertEqual(number, symbol)
                    found = re.fullmatch(r"= (\S+?)(…?) → (\S+)( \S+)? \((.+)\)", value)
                    self.assertIsNotNone(found, f"{field}: {value!r}")
                    uncut, _, stored, _, cut = found.groups()
                    self.assert_number(stored, texts[field], field)
                    # The value before the cut gives the stored one by the cut named.
                    before = decimal.Decimal(uncut.replace(self.separator, "."))
                    cut_to = (before.to_integral_value(decimal.ROUND_DOWN) if "отброшена" in cut
                              else before.quantize(decimal.Decimal("0.01"), decimal.ROUND_HALF_UP))
                    self.assertEqual(float(cut_to), float(texts[field]), f"{field}: {value}")
                    self.assertNotRegex(value + substituted, r"\d" + re.escape("." if self.separator == "," else ",")
                                        + r"\d", "the other separator")
                self.assertGreater(len(note["remarks"]), 0)
                # The way back, then the note again the same.
                self.click("NoteBack")
                self.wait_page("TabSheet4")
                self.assertFalse(self.el("NotePage").is_displayed())
                self.assertEqual(self.show_note(), note)
                self.click("Button_Back")
                self.wait_page("TabSheet4")
        self.assertEqual(modes, {"riser", "section"}, "both modes")

    def test_third_riser_example_shows_the_digits_before_the_cut(self):
        # H=3, h=1, α=0.15, tт−tм=100: ΔL₂ is a hair under 30 in binary and is cut to 29.
        path = project_from("riser.zv", f"riser-third-{'comma' if self.separator == ',' else 'point'}.zv", {
            "FloorHeight": 3, "FloorCount": 5, "HeaterHeight": 1, "ExpansionCoef": 0.15, "OuterDiameter": 25,
            "MountTemp": 0, "FluidTemp": 100})
        texts, _ = cli_texts(path)
        # pdftotext drops a space here and there: words are compared without them.
        desktop = "".join(cli_note_text(path, self.separator, self.tmp).split())
        self.go_to_result(path)
        note = self.show_note()
        for line in [f"Объект: {note['object']}", *(" ".join(row) for row in note["inputs"]), *note["remarks"]]:
            self.assertIn("".join(line.split()), desktop, "the page's note says otherwise than the desktop's")
        for result in note["results"]:
            lhs, formula, _, substituted, _, value = result["lines"]
            with self.subTest(result["name"]):
                for line in (result["title"], lhs + formula, substituted, value):
                    self.assertIn("".join(line.split()), desktop, "the page's note says otherwise than the desktop's")
        value = next(r["lines"][5] for r in note["results"] if r["name"] == "FullSpanElongation")
        stored = texts["FullSpanElongation"].replace(".", self.separator)
        self.assertRegex(value, f"^= 29{re.escape(self.separator)}9999+\\d*… → {stored} мм ")
        self.assertEqual(math.trunc(float(stored.replace(",", "."))), 29)

    def test_keyboard_and_focus(self):
        self.go_to_result(EXAMPLES / "section.zv")
        self.page_sheet()
        focused = self.tab_to("ShowNote")
        outline = self.driver.execute_script(
            "const s = getComputedStyle(document.activeElement); return [s.outlineStyle, s.outlineWidth]")
        self.assertNotEqual(outline[0], "none", "no visible focus")
        focused.send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: self.el("NotePage").is_displayed(), "Enter showed no note")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "NoteBack")
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.wait_page("TabSheet4")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "ShowNote")
        # Alt+← leaves the note for the sheet, not for the section's page.
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 5).until(lambda d: self.el("NotePage").is_displayed())
        self.driver.switch_to.active_element.send_keys(Keys.ALT, Keys.ARROW_LEFT)
        self.wait_page("TabSheet4")
        self.assertFalse(self.el("NotePage").is_displayed())

    def test_print_on_a4_portrait(self):
        for example in ("riser.zv", "section.zv"):
            with self.subTest(example):
                self.go_to_result(EXAMPLES / example)
                self.page_sheet()
                note = self.show_note()
                data = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]
                pdf = self.tmp / f"note-{example}.pdf"
                pdf.write_bytes(base64.b64decode(data))
                info = subprocess.run(["pdfinfo", "-f", "1", "-l", "99", pdf], capture_output=True, text=True,
                                      check=True).stdout
                sizes = [tuple(float(v) for v in m) for m in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]
                self.assertGreater(len(sizes), 0)
                for width, height in sizes:
                    self.assertTrue(abs(width - 595.28) < 1.5 and abs(height - 841.89) < 1.5,
                                    f"not A4 portrait: {sizes}")
                text = " ".join(subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                               check=True).stdout.split())
                self.assertIn(note["title"], text)
                for result in note["results"]:
                    self.assertIn(" ".join(result["lines"][5].split()), text)
                for control in ("NoteBack", "NotePrint", "Label9"):
                    self.assertNotIn(self.el(control).get_attribute("textContent").strip(), text,
                                     f"{control} printed")
                images = subprocess.run(["pdfimages", "-list", pdf], capture_output=True, text=True,
                                        check=True).stdout.splitlines()[2:]
                self.assertEqual(images, [], "raster images in the PDF")
                self.click("NoteBack")


class NoteEnglishTest(NoteTest):
    lang = "en-US"
    separator = "."


class LayoutTest(PageCase):
    WIDTHS = [("phone", 390, 844, True), ("desktop", 1280, 800, False)]

    CONTROLS_JS = r"""
    const out = [];
    const selector = 'button, input:not([type=file]), select, textarea, a[href], [role=button], label, #Image1 svg';
    for (const e of document.querySelectorAll(selector)) {
      const r = e.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) continue;
      if (!e.checkVisibility({checkVisibilityCSS: true})) continue;
      if (r.left < -0.5 || r.right > innerWidth + 0.5 || r.top + scrollY < -0.5)
        out.push([e.id || e.tagName, Math.round(r.left), Math.round(r.right)]);
    }
    return {scrollWidth: document.documentElement.scrollWidth, innerWidth, outside: out};
    """

    def check_layout(self, label, shots):
        found = self.driver.execute_script(self.CONTROLS_JS)
        self.assertLessEqual(found["scrollWidth"], found["innerWidth"], f"{label}: horizontal scroll")
        self.assertEqual(found["outside"], [], f"{label}: controls outside the viewport")
        if shots:
            shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
            (shots / f"{label}.png").write_bytes(base64.b64decode(shot["data"]))

    def test_no_horizontal_scroll(self):
        shots = os.environ.get("ZORVIK_WEB_SCREENSHOTS")
        shots = Path(shots) if shots else None
        if shots:
            shots.mkdir(parents=True, exist_ok=True)
        for name, width, height, mobile in self.WIDTHS:
            with self.subTest(name):
                self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 2 if mobile else 1, "mobile": mobile})
                try:
                    self.load()
                    # A phone widens its layout viewport to content wider than the screen.
                    self.assertEqual(self.driver.execute_script("return innerWidth"), width,
                                     "the page is wider than the screen")
                    self.check_layout(f"{name}-{width}-start", shots)
                    self.open_file(EXAMPLES / "section.zv")
                    self.wait_page("TabSheet2")
                    self.check_layout(f"{name}-{width}-system", shots)
                    self.click("Button_Go")
                    self.wait_page("TabSheet3")
                    self.check_layout(f"{name}-{width}-section", shots)
                    self.click("Button_Go")
                    self.wait_page("TabSheet4")
                    self.check_layout(f"{name}-{width}-result", shots)
                    self.click("ShowNote")
                    self.check_layout(f"{name}-{width}-note", shots)
                    self.click("NoteBack")
                    self.click("Button_Back")
                    self.wait_page("TabSheet3")
                    self.type_into("EditX1", "abc")
                    self.click("Button_Go")
                    self.wait_box()
                    self.check_layout(f"{name}-{width}-message", shots)
                finally:
                    self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# The album as the page shows it: the summary's cells by row, the pages in order.
PAGE_ALBUM_JS = r"""
const pages = document.getElementById('AlbumPages');
const cell = (c) => ({text: c.textContent, lines: [...c.children].map((l) => l.textContent), span: c.colSpan});
return {
  ready: pages.dataset.ready === 'true',
  heads: [...pages.querySelectorAll('.album-summary:first-child thead th')].map((c) => c.textContent),
  rows: [...pages.querySelectorAll('.album-summary-table tbody tr')].map((r) => [...r.cells].map(cell)),
  totals: [...pages.querySelectorAll('.album-totals p')].map((p) => p.textContent),
  pages: [...pages.children].map((p) => ({
    kind: p.classList.contains('album-summary') ? 'summary' : p.classList.contains('album-sheet') ? 'sheet' : 'note',
    footer: [...p.querySelector('.album-footer').children].map((s) => s.textContent),
    sheet: p.dataset.sheet || null,
    texts: p.classList.contains('album-sheet') ? p.querySelectorAll('svg text').length : 0,
    results: [...p.querySelectorAll('.note-results > li')].map((li) => [li.dataset.name,
                                                                   li.querySelector('.note-value').textContent]),
  })),
};
"""

# Files dropped on the page as a browser hands them over: names and bytes.
DROP_JS = r"""
const transfer = new DataTransfer();
for (const [name, bytes] of arguments[0])
  transfer.items.add(new File([Uint8Array.from(atob(bytes), (c) => c.charCodeAt(0))], name));
const target = document.querySelector(arguments[1]);
for (const type of ['dragenter', 'dragover', 'drop'])
  target.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}));
"""

# The columns of the album's inputs, by the project's mode (AlbumInputHeads).
ALBUM_INPUTS = {
    "riser": ["OuterDiameter", "ExpansionCoef", "MountTemp", "FluidTemp", "FloorHeight", "FloorCount", "HeaterHeight"],
    "section": ["OuterDiameter", "ExpansionCoef", "MountTemp", "FluidTemp", "SectionLength", "CompensatorCount", None],
}


def sheet_symbols():
    """Per mode, the field of each result's symbol, read from the core's own header."""
    text = (fx.ROOT / "core/SheetSymbols.h").read_text(encoding="utf-8")
    symbols = {}
    for mode, table in (("riser", "kRiserSheetSymbols"), ("section", "kSectionSheetSymbols")):
        body = re.search(table + r"[^{]*\{\{(.*?)\}\};", text, re.S).group(1)
        symbols[mode] = {symbol: name for name, symbol in re.findall(r'\{"([^"]+)", "([^"]+)"\}', body)}
    return symbols


def header_text(path, name):
    text = (fx.ROOT / path).read_text(encoding="utf-8")
    return re.search(name + r'\s*=\s*"([^"]*)"', text).group(1)


class AlbumTest(PageCase):
    """The object's album: the core's summary of the picked or dropped files,
    every value as `zorvik-cli calc` gives it, printed as one numbered document."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = cls.tmp / "object"
        folder.mkdir()
        # (label, example, changes): both modes, counts on either side of ten for
        # the natural order, a count no drawing takes, and a file with letters in
        # a number line.
        rows = [("Ст-10", "riser.zv", {"FloorCount": 3, "FloorHeight": 2.8, "HeaterHeight": 0.6}),
                ("Ст-2", "riser.zv", {}),
                ("уч-3", "section.zv", {"CompensatorCount": 2.5}),
                ("Уч-1", "section.zv", {"SectionLength": 48.3, "CompensatorCount": 2, "ExpansionCoef": 0.035})]
        for label, example, changes in rows:
            values, mode = fx.cli_calc(EXAMPLES / example)
            values.update(changes)
            fx.write_project(folder / f"{label}.zv", mode == "riser", values)
        broken = (EXAMPLES / "section.zv").read_bytes().split(b"\r\n")
        broken[1] = b"12abc"
        (folder / "Ст-7.zv").write_bytes(b"\r\n".join(broken))
        for path in generated_projects(3):
            shutil.copy(path, folder / path.name)
        cls.folder = folder
        cls.files = sorted(folder.iterdir())
        cls.orders = {}

    def desktop_order(self, folder):
        """The labels in the order the desktop's album lists the folder: as its summary names them."""
        if folder not in self.orders:
            pdf = self.tmp / f"desktop-album-{len(self.orders)}.pdf"
            fx.run_cli("album", pdf, folder, "--separator", self.separator)
            text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
            labels = [p.stem for p in Path(folder).iterdir()]
            self.orders[folder] = sorted(
                labels, key=lambda label: re.search(rf"{re.escape(label)}(?![\w-])", text).start())
        return self.orders[folder]

    def open_album(self):
        self.load()
        self.click("SpeedButtonAlbum")
        self.assertTrue(self.el("AlbumPage").is_displayed())
        self.assertEqual(self.shown_pages(), [])

    def album(self, timeout=20):
        WebDriverWait(self.driver, timeout).until(
            lambda d: d.execute_script("return document.getElementById('AlbumPages').dataset.ready === 'true'")
            or self.box_open(), "no album")
        return self.driver.execute_script(PAGE_ALBUM_JS)

    def pick(self, paths):
        self.el("AlbumFiles").send_keys("\n".join(str(p) for p in paths))

    def drop(self, paths, target="body"):
        files = [[p.name, base64.b64encode(p.read_bytes()).decode()] for p in paths]
        self.driver.execute_script(DROP_JS, files, target)

    def print_pdf(self, name):
        data = self.driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"]
        pdf = self.tmp / name
        pdf.write_bytes(base64.b64decode(data))
        info = subprocess.run(["pdfinfo", "-f", "1", "-l", "999", pdf], capture_output=True, text=True,
                              check=True).stdout
        sizes = [tuple(float(v) for v in m) for m in re.findall(r"Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)", info)]
        texts = [" ".join(subprocess.run(["pdftotext", "-f", str(i), "-l", str(i), pdf, "-"], capture_output=True,
                                         text=True, check=True).stdout.split()) for i in range(1, len(sizes) + 1)]
        return sizes, texts

    def assert_summary(self, album, files):
        """Every row as the CLI computes its project, in the desktop's order."""
        by_label = {p.stem: p for p in files}
        labels = [row[1]["text"] for row in album["rows"]]
        self.assertEqual(labels, [label for label in self.desktop_order(files[0].parent) if label in by_label],
                         "not the desktop's order")
        self.assertEqual([row[0]["text"] for row in album["rows"]], [str(i + 1) for i in range(len(labels))])
        symbols = sheet_symbols()
        inputs = len(ALBUM_INPUTS["riser"])
        kinds = {}
        for row in album["rows"]:
            path = by_label[row[1]["text"]]
            with self.subTest(path.name):
                sheet_cell = row[-1]["text"]
                done = fx.run_cli("calc", path)
                if done.returncode != 0:
                    self.assertEqual(sheet_cell, fx.cli_error(path), "not the CLI's error")
                    self.assertEqual(row[3]["span"], inputs + 1)
                    continue
                texts, mode = cli_texts(path)
                kinds.setdefault(mode, row[2]["text"])
                self.assertEqual(row[2]["text"], kinds[mode], "one kind per mode")
                for field, shown in zip(ALBUM_INPUTS[mode], row[3:3 + inputs]):
                    expected = "" if field is None else texts[field].replace(".", self.separator)
                    self.assertEqual(shown["text"], expected, field)
                results = row[3 + inputs]["lines"]
                self.assertGreater(len(results), 0)
                for line in results:
                    symbol, _, value = line.partition(" = ")
                    name, number = symbols[mode][symbol], value.split(" ")[0].replace(self.separator, ".")
                    if name == "SpanLength / 2":
                        self.assertEqual(decimal.Decimal(number), decimal.Decimal(texts["SpanLength"]) / 2, line)
                    else:
                        self.assertEqual(number, texts[name], line)
                if fx.cli_export_svg(path, self.separator, self.tmp) is None:
                    self.assertEqual(sheet_cell, header_text("sheet/AlbumSummary.h", "kAlbumNoSheetRemark"))
                else:
                    self.assertRegex(sheet_cell, r"^\d+$")
        self.assertEqual(len(kinds), 2, "both modes")
        self.assertEqual(len(set(kinds.values())), 2)

    def test_picked_files_summary_and_print(self):
        generated_projects()
        # (row, files, notes): the object's folder; tools/generate-projects' forty
        # projects, broken ones among them, whose summary takes several pages.
        rows = [("sheets only", self.files, False, 1), ("with notes", self.files, True, 1),
                ("forty generated", sorted((WORK / "generated").iterdir()), False, 2)]
        for name, files, notes, summary_pages in rows:
            with self.subTest(name):
                sheets = [p for p in files
                          if fx.run_cli("calc", p).returncode == 0 and fx.cli_export_svg(p, self.separator, self.tmp)]
                self.open_album()
                if notes:
                    self.click("CheckNotes")
                self.pick(files)
                album = self.album()
                # Some files are broken, the others are read: no box.
                self.assertFalse(self.box_open(), self.box_open() and self.box())
                self.assert_summary(album, files)
                kinds = [p["kind"] for p in album["pages"]]
                self.assertEqual(kinds.count("sheet"), len(sheets))
                self.assertEqual(kinds.index("sheet"), kinds.count("summary"), "the summary's pages first")
                self.assertGreaterEqual(kinds.count("summary"), summary_pages)
                self.assertEqual(kinds.count("note") > 0, notes)
                # Each sheet's number in the summary is its page, its note's pages after it.
                numbered = {row[1]["text"]: int(row[-1]["text"]) for row in album["rows"] if row[-1]["text"].isdigit()}
                for label, number in numbered.items():
                    page = album["pages"][number - 1]
                    self.assertEqual((page["kind"], page["footer"][0]), ("sheet", label))
                    self.assertGreater(page["texts"], 0, "the sheet has no values")
                    follows = album["pages"][number:number + 1]
                    if notes:
                        self.assertEqual([(p["kind"], p["footer"][0]) for p in follows], [("note", label)])
                # The notes' values are the CLI's.
                for page in album["pages"]:
                    for name, value in page["results"]:
                        texts, _ = cli_texts(files[0].parent / f"{page['footer'][0]}.zv")
                        self.assertRegex(value, rf"→ {re.escape(texts[name].replace('.', self.separator))}( |$)")

                self.driver.execute_script("window.__prints = 0; window.print = () => { window.__prints++; };")
                self.click("AlbumPrint")
                self.assertEqual(self.driver.execute_script("return window.__prints"), 1)
                sizes, texts = self.print_pdf(f"album-{len(files)}-{'notes' if notes else 'sheets'}.pdf")
                self.assertEqual(len(sizes), len(album["pages"]),
                                 f"{kinds.count('summary')} summary, {len(sheets)} sheet, "
                                 f"{kinds.count('note')} note pages")
                for i, (page, size, text) in enumerate(zip(album["pages"], sizes, texts)):
                    self.assertIn(f"Лист {i + 1} из {len(sizes)}", text, f"page {i + 1}")
                    self.assertEqual(page["footer"][-1], f"Лист {i + 1} из {len(sizes)}")
                    a4 = sorted(size)
                    self.assertTrue(abs(a4[0] - 595.28) < 1.5 and abs(a4[1] - 841.89) < 1.5, f"not A4: {size}")
                    if page["kind"] != "sheet":
                        self.assertEqual(size[0] > size[1], page["kind"] == "summary", f"page {i + 1} turned")
                for control in ("AlbumPrint", "AlbumHeading", "SpeedButtonAlbum"):
                    self.assertNotIn(self.el(control).get_attribute("textContent").strip(), " ".join(texts))
                # The printed summary carries the rows' values.
                # pdftotext drops a space here and there: words are compared without them.
                summary = "".join(t for t, p in zip(texts, album["pages"]) if p["kind"] == "summary").replace(" ", "")
                for row in album["rows"]:
                    for line in row[-2]["lines"]:
                        self.assertIn("".join(line.split()), summary)

    def test_dropped_files_and_messages(self):
        broken = self.folder / "Ст-7.zv"
        readable = [p for p in self.files if p != broken][:3]
        # (row, files dropped, target, whether a box tells of it)
        rows = [("on the section", readable + [broken], "#AlbumPage", False),
                ("on the page", readable, "body", False),
                ("only the broken file", [broken], "body", True)]
        for name, files, target, box in rows:
            with self.subTest(name):
                self.open_album()
                self.drop(files, target)
                album = self.album()
                self.assertEqual(self.box_open(), box)
                if box:
                    self.el("MessageBoxOk").click()
                self.assert_summary_labels(album, files)
                if broken in files:
                    row = next(r for r in album["rows"] if r[1]["text"] == broken.stem)
                    self.assertEqual(row[-1]["text"], fx.cli_error(broken))
        with self.subTest("no project file"):
            self.open_album()
            not_a_project = self.tmp / "readme.txt"
            not_a_project.write_text("no project")
            self.drop([not_a_project])
            self.wait_box()
            self.assertEqual(self.driver.execute_script(
                "return document.getElementById('AlbumPages').children.length"), 0)

    def assert_summary_labels(self, album, files):
        labels = {p.stem for p in files}
        self.assertEqual([row[1]["text"] for row in album["rows"]],
                         [label for label in self.desktop_order(files[0].parent) if label in labels])

    def test_keyboard_and_way_back(self):
        self.load()
        focused = self.tab_to("SpeedButtonAlbum")
        self.assertRegex(focused.accessible_name, r"АЛЬБОМ")
        focused.send_keys(Keys.ENTER)
        self.assertTrue(self.el("AlbumPage").is_displayed())
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "AlbumChoose")
        # Enter on the page's own button opens the browser's picker of several files.
        self.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": True})
        try:
            self.driver.execute_script(
                "window.__picked = false;"
                "document.getElementById('AlbumFiles').addEventListener('click', () => window.__picked = true, {once: true})")
            self.driver.switch_to.active_element.send_keys(Keys.ENTER)
            self.assertTrue(self.driver.execute_script("return window.__picked"), "no picker opened")
        finally:
            self.driver.execute_cdp_cmd("Page.setInterceptFileChooserDialog", {"enabled": False})
        for control in ("AlbumChoose", "CheckNotes", "AlbumBack", "AlbumPrint"):
            self.assertRegex(self.el(control).accessible_name, r"\w", control)
        self.pick(self.files[:2])
        self.album()
        # The summary's box scrolls by keyboard.
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#AlbumPages .album-table-box').tabIndex"), 0)
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(Keys.ARROW_LEFT).key_up(Keys.ALT).perform()
        self.assertEqual(self.shown_pages(), ["TabSheet1"])
        self.assertFalse(self.el("AlbumPage").is_displayed())
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "SpeedButtonAlbum")
        self.click("SpeedButtonAlbum")
        self.click("AlbumBack")
        self.assertEqual(self.shown_pages(), ["TabSheet1"])

    def test_phone_width(self):
        # The table scrolls inside its own box; the page does not.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        try:
            self.open_album()
            self.pick(self.files)
            self.album()
            self.assertEqual(self.driver.execute_script("return innerWidth"), 390)
            found = self.driver.execute_script(LayoutTest.CONTROLS_JS)
            self.assertLessEqual(found["scrollWidth"], found["innerWidth"], "horizontal scroll")
            self.assertEqual(found["outside"], [], "controls outside the viewport")
            box = self.driver.execute_script(
                "const b = document.querySelector('#AlbumPages .album-table-box');"
                "return [b.getBoundingClientRect().right, b.scrollWidth, b.clientWidth]")
            self.assertLessEqual(box[0], 390)
            self.assertGreater(box[1], box[2], "the table does not scroll in its box")
            shots = os.environ.get("ZORVIK_WEB_SCREENSHOTS")
            if shots:
                Path(shots).mkdir(parents=True, exist_ok=True)
                self.driver.execute_script("document.getElementById('AlbumPages').scrollIntoView()")
                shot = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
                (Path(shots) / "album-summary.png").write_bytes(base64.b64decode(shot["data"]))
        finally:
            self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class AlbumEnglishTest(AlbumTest):
    lang = "en-US"
    separator = "."


class OfflineTest(PageCase):
    performance_log = True

    def test_everything_from_the_same_origin(self):
        self.driver.get_log("performance")
        self.go_to_result(EXAMPLES / "riser.zv")
        for _ in range(3):
            self.click("Button_Back")
        self.assertEqual(self.shown_pages(), ["TabSheet1"])
        self.open_file(EXAMPLES / "section.zv")
        self.wait_page("TabSheet2")
        self.click("Button_Go")
        self.wait_page("TabSheet3")
        self.click("Button_Go")
        self.wait_page("TabSheet4")
        entries = self.driver.execute_script(
            "return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
            ".map(e => [e.name, e.responseStatus || 0])")
        self.assertGreater(len(entries), 1)
        for url, status in entries:
            with self.subTest(url):
                self.assertTrue(url.startswith(SERVER.origin + "/"), "from another origin")
                # The browser asks for /favicon.ico of its own accord.
                if url != SERVER.origin + "/favicon.ico":
                    self.assertLess(status, 400)
        requested = set()
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requested.add(message["params"]["request"]["url"])
        elsewhere = {u for u in requested if not u.startswith((SERVER.origin + "/", "data:", "blob:"))}
        self.assertEqual(elsewhere, set(), "requests to other hosts")


if __name__ == "__main__":
    unittest.main()
