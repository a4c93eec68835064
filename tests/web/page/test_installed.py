"""The page as an installed web app in a headless Chromium: installable with its
manifest and icons, its pictures the desktop's, started and computing from its
service worker's cache with the server stopped, and a new build taking the old
one's place.

    ZORVIK_WEB_DIR=build/web /usr/bin/python3 -m unittest -v tests/web/page/test_installed.py

Each test serves its own copy of ZORVIK_WEB_DIR (a server it may stop or a
build it may change) to a browser with a profile of its own, so that no worker
outlives its test. Every expected value comes from build/dev/bin/zorvik-cli.
"""
import base64
import json
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import pagefixture as fx  # noqa: E402
import test_page as tp  # noqa: E402

from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

FOLDER = None
WORK = None
EXAMPLES = fx.ROOT / "examples"
STEP_OF_PAGE = {"TabSheet2": 1, "TabSheet3": 2, "TabSheet4": 3}


def setUpModule():
    global FOLDER, WORK
    FOLDER = fx.checked_page_folder()
    WORK = Path(tempfile.mkdtemp(prefix="zorvik-installed-"))


def tearDownModule():
    if WORK:
        shutil.rmtree(WORK, ignore_errors=True)


def png_size(data):
    """(width, height) from a PNG's header."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"not a PNG: {data[:16]!r}")
    return struct.unpack(">II", data[16:24])


def server_answers(server):
    try:
        with urllib.request.urlopen(server.url(), timeout=2):
            return True
    except (urllib.error.URLError, OSError):
        return False


# The bytes and the decoded size of a picture as the page gets it.
PICTURE_JS = r"""
const done = arguments[arguments.length - 1];
const url = new URL(arguments[0], location.href).href;
Promise.all([
  fetch(url).then(async (r) => ({status: r.status, type: r.headers.get('content-type'),
                                  bytes: btoa(String.fromCharCode(...new Uint8Array(await r.arrayBuffer())))})),
  new Promise((resolve) => {
    const image = new Image();
    image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
    image.onerror = () => resolve(null);
    image.src = url;
  }),
]).then(([file, decoded]) => done({...file, decoded}), (error) => done({error: String(error)}));
"""

FETCH_TEXT_JS = r"""
const done = arguments[arguments.length - 1];
fetch(arguments[0]).then(async (r) => done({status: r.status, type: r.headers.get('content-type'), text: await r.text()}),
                         (error) => done({error: String(error)}));
"""


class InstalledCase(tp.PageCase):
    """A page case whose page is a private copy of the build on a server of
    its own, started afresh for each test."""

    def setUp(self):
        self.build = fx.copy_build(FOLDER, Path(tempfile.mkdtemp(dir=self.tmp)))
        self.server = fx.StaticServer(self.build)
        self.addCleanup(self.server.close)

    @classmethod
    def setUpClass(cls):
        cls.tmp = Path(tempfile.mkdtemp(dir=WORK))
        cls.driver = fx.start_chromium(cls.lang, profile_dir=cls.tmp / "profile")

    def load(self):
        self.driver.get(self.server.url())
        fx.wait_ready(self.driver)
        self.assertEqual(self.shown_pages(), ["TabSheet1"])

    def fetch_text(self, path):
        self.driver.set_script_timeout(10)
        found = self.driver.execute_async_script(FETCH_TEXT_JS, path)
        self.assertNotIn("error", found, f"fetch {path}")
        return found

    def assert_step_disc(self, page):
        """The page's numbered disc: the window's picture, loaded, at least twice
        as many pixels as it is shown with, its number said in words."""
        disc = self.driver.find_element(By.CSS_SELECTOR, f"#{page} img.step-disc")
        self.assertTrue(disc.is_displayed(), f"{page}: no disc shown")
        self.assertEqual(disc.get_attribute("alt"), f"Шаг {STEP_OF_PAGE[page]}")
        self.assertTrue(disc.get_attribute("src").endswith(f"/art/step{STEP_OF_PAGE[page]}.png"))
        natural, shown = self.driver.execute_script(
            "const i = arguments[0]; return [[i.naturalWidth, i.naturalHeight], [i.width, i.height]]", disc)
        self.assertGreaterEqual(natural[0], 2 * shown[0], f"{page}: the disc is not sharp")
        self.assertGreater(shown[0], 0)

    def open_and_check(self, example):
        """Opens an example with the page's own control and goes to its sheet:
        its values shown as calc reads them, its sheet the export's."""
        path = EXAMPLES / example
        self.open_and_check_values(path)
        self.assert_step_disc("TabSheet2")
        self.click("Button_Go")
        self.wait_page("TabSheet3")
        self.assert_step_disc("TabSheet3")
        self.click("Button_Go")
        self.wait_page("TabSheet4")
        self.assert_step_disc("TabSheet4")
        self.assert_sheet_is_export(path, self.separator)


class InstallableTest(InstalledCase):
    def test_installable_with_its_icons(self):
        self.load()
        fx.wait_worker(self.driver)
        errors = self.driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        self.assertEqual(errors.get("installabilityErrors"), [])
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        self.assertEqual(manifest.get("errors"), [])
        self.assertEqual(manifest["url"], self.server.url("manifest.webmanifest"))
        data = json.loads(manifest["data"])
        # The installed app is named and coloured as the page is.
        self.assertEqual(data["name"], self.driver.title)
        self.assertEqual(data["theme_color"], self.driver.execute_script(
            "return document.querySelector('meta[name=theme-color]').content"))
        self.assertEqual(self.fetch_text("manifest.webmanifest")["type"], "application/manifest+json")
        # The app starts on the page itself, in the worker's scope.
        start = self.driver.execute_script("return new URL(arguments[0], arguments[1]).href",
                                           data["start_url"], manifest["url"])
        self.assertIn(start, (self.server.url(), self.server.url("")))
        self.assertTrue(start.startswith(self.driver.execute_script("return new URL(arguments[0], arguments[1]).href",
                                                                    data["scope"], manifest["url"])))
        self.assertEqual(sorted(icon["sizes"] for icon in data["icons"]), ["192x192", "512x512"])
        self.driver.set_script_timeout(10)
        for icon in data["icons"]:
            with self.subTest(icon["src"]):
                size = tuple(int(v) for v in icon["sizes"].split("x"))
                found = self.driver.execute_async_script(PICTURE_JS, icon["src"])
                self.assertNotIn("error", found)
                self.assertEqual((found["status"], found["type"]), (200, icon["type"]))
                self.assertEqual(png_size(base64.b64decode(found["bytes"])), size)
                self.assertEqual(tuple(found["decoded"] or ()), size, "the browser does not decode it")
        # The tab's icon is the smaller one.
        self.assertEqual(self.driver.execute_script("return document.querySelector('link[rel=icon]').href"),
                         self.server.url(next(i["src"] for i in data["icons"] if i["sizes"] == "192x192")))

    def test_logo_and_step_discs_are_drawn(self):
        self.load()
        logo = self.driver.find_element(By.CSS_SELECTOR, "header img.logo")
        self.assertTrue(logo.is_displayed())
        self.assertEqual(logo.get_attribute("alt"), "ZORVIK")
        natural, shown = self.driver.execute_script(
            "const i = arguments[0]; return [[i.naturalWidth, i.naturalHeight], [i.width, i.height]]", logo)
        self.assertGreaterEqual(natural[0], 2 * shown[0], "the logo is not sharp")
        self.assertAlmostEqual(shown[1] / shown[0], natural[1] / natural[0], delta=0.02, msg="the logo is stretched")
        self.open_and_check("section.zv")


class OfflineStartTest(InstalledCase):
    def test_examples_compute_with_the_server_stopped(self):
        self.load()
        state = fx.wait_worker(self.driver)
        self.assertEqual(state["script"], self.server.url("sw.js"))
        self.server.close()
        self.assertFalse(server_answers(self.server), "the server still answers")
        self.driver.refresh()
        fx.wait_ready(self.driver)
        # The core streams in from the cache as it does from the server.
        self.assertEqual(self.fetch_text("zorvik-core.wasm")["type"], "application/wasm")
        for example in ("riser.zv", "section.zv"):
            with self.subTest(example):
                self.open_and_check(example)

    # The cache answers the page's files before the worker runs; the page's
    # folder, which the cache holds as index.html, and an address with a query
    # must still start the page.
    def test_every_address_of_the_page_starts_with_the_server_stopped(self):
        self.load()
        fx.wait_worker(self.driver)
        self.server.close()
        for name, path in (("index.html", "index.html"), ("the folder", ""), ("with a query", "index.html?from=app")):
            with self.subTest(name):
                self.driver.get("about:blank")
                self.driver.get(self.server.url(path))
                fx.wait_ready(self.driver)
                self.assertEqual(self.shown_pages(), ["TabSheet1"])
                self.assertTrue(fx.worker_state(self.driver)["controlled"])


class NewBuildTest(InstalledCase):
    def stamp(self):
        done = subprocess.run([sys.executable, fx.ROOT / "tools/stamp-web-worker", self.build],
                              capture_output=True, text=True, check=True)
        return re.search(r"cache (zorvik-page-\w+)", done.stdout).group(1)

    def test_a_new_build_replaces_the_old_cache(self):
        self.load()
        old = fx.wait_worker(self.driver)
        self.assertEqual(len(old["caches"]), 1, old["caches"])
        # Stamping the same files again names the same cache: the name is the build's.
        self.assertEqual(self.stamp(), old["caches"][0])
        # A new build, as tools/build-web writes one: a changed file, the worker stamped last.
        marker = "/* a new build */"
        with open(self.build / "style.css", "a", encoding="utf-8") as style:
            style.write(marker + "\n")
        new = self.stamp()
        self.assertNotEqual(new, old["caches"][0])
        self.assertNotIn(marker, self.fetch_text("style.css")["text"], "the old build is not served from its cache")

        # A navigation makes the browser look for a new worker a moment after
        # the page has loaded; a navigation before then puts it off again.
        for _ in range(6):
            self.driver.refresh()
            fx.wait_ready(self.driver)
            try:
                WebDriverWait(self.driver, 10, poll_frequency=0.25).until(
                    lambda d: (fx.worker_state(d) or {}).get("caches") == [new])
                break
            except tp.TimeoutException:
                pass
        else:
            self.fail(f"the new build's worker never took over: {fx.worker_state(self.driver)}")
        # The new build from its cache alone.
        self.server.close()
        self.driver.refresh()
        fx.wait_ready(self.driver)
        state = fx.worker_state(self.driver)
        self.assertEqual(state["caches"], [new])
        self.assertTrue(state["controlled"])
        self.assertIn(marker, self.fetch_text("style.css")["text"])


if __name__ == "__main__":
    unittest.main()
