"""What the page tests and the page benchmark share: a static server for a copy
of the web build, a headless Chromium from Debian, and the native CLI as the
source of every expected value.

Selenium comes from Debian's python3-selenium, which only /usr/bin/python3 sees.
"""
import functools
import http.server
import os
import re
import shutil
import subprocess
import threading
import time
import xml.etree.ElementTree as ET
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

ROOT = Path(__file__).resolve().parents[3]
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"

# The files the page is served with; the Node CLI beside them is not loaded.
PAGE_FILES = ["index.html", "zorvik-page.js", "zorvik-sheet.js", "style.css", "zorvik-core.js",
              "zorvik-core.wasm", "zorvik-note.js", "zorvik-album.js", "sheets/layout.json"] + [
              f"sheets/pic{i}.svg" for i in range(1, 9)] + [
              "manifest.webmanifest", "sw.js", "art/icon-192.png", "art/icon-512.png", "art/logo.png"] + [
              f"art/step{i}.png" for i in range(1, 4)]


def checked_page_folder():
    """The built page the tests run on (ZORVIK_WEB_DIR, build/web by default),
    once it is known to be whole and the native CLI to be there."""
    folder = Path(os.environ.get("ZORVIK_WEB_DIR", ROOT / "build/web")).resolve()
    missing = missing_page_files(folder)
    if missing:
        raise RuntimeError(f"{folder} lacks {', '.join(missing)}: build the page first (tools/build-web)")
    if not os.access(cli_path(), os.X_OK):
        raise RuntimeError(f"{cli_path()} missing: cmake --preset dev && cmake --build --preset dev")
    return folder


def missing_page_files(folder):
    return [name for name in PAGE_FILES if not (Path(folder) / name).is_file()]


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    # Python 3.11's own table has both, but a server's is what the page depends
    # on: the core is compiled while it streams in only as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

    def log_message(self, format, *args):
        pass


class StaticServer:
    """Serves `folder` on a free localhost port from a thread, as `python3 -m
    http.server` would (same handler, same types)."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=str(folder))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, path="index.html"):
        return f"{self.origin}/{path}"

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def copy_build(folder, into):
    """A private copy, so that a rebuild of the folder during a run changes nothing."""
    target = Path(into) / "web"
    shutil.copytree(folder, target)
    return target


def start_chromium(lang="ru-RU", accept_languages=None, profile_dir=None, download_dir=None,
                   performance_log=False, width=1280, height=900):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    args = [
        "--headless=new",
        f"--lang={lang}",
        f"--window-size={width},{height}",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-default-apps",
        "--disable-extensions",
        "--disable-sync",
        "--disable-dev-shm-usage",
        # Nothing but localhost may be reached; a request elsewhere still shows
        # in the performance log, where the offline test looks for it.
        "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
    ]
    if profile_dir:
        args.append(f"--user-data-dir={profile_dir}")
    if os.geteuid() == 0:
        args.append("--no-sandbox")
    for arg in args:
        options.add_argument(arg)
    prefs = {"intl.accept_languages": accept_languages or f"{lang},{lang.split('-')[0]}",
             "download.prompt_for_download": False, "safebrowsing.enabled": False}
    if download_dir:
        prefs["download.default_directory"] = str(download_dir)
    options.add_experimental_option("prefs", prefs)
    if performance_log:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    if download_dir:
        allow_downloads(driver, download_dir)
    return driver


def allow_downloads(driver, folder):
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(folder)})


def wait_for_download(folder, timeout=20):
    """The one finished file in `folder` (Chromium writes NAME.crdownload first)."""
    folder = Path(folder)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        files = [p for p in folder.iterdir() if p.is_file()]
        done = [p for p in files if not p.name.endswith(".crdownload")]
        if done and len(done) == len(files):
            return done
        time.sleep(0.05)
    raise AssertionError(f"no finished download in {folder} after {timeout} s: {sorted(os.listdir(folder))}")


def wait_ready(driver, timeout=30):
    WebDriverWait(driver, timeout).until(
        lambda d: d.execute_script('return document.documentElement.dataset.ready === "true"'),
        "the page never set data-ready=true")


# The page's service worker once it is active, or null while it is not.
WORKER_STATE_JS = """
const done = arguments[arguments.length - 1];
if (!navigator.serviceWorker) { done({error: 'no navigator.serviceWorker'}); return; }
navigator.serviceWorker.getRegistration().then(async (registration) => {
  const active = registration && registration.active;
  if (!active || active.state !== 'activated' || registration.installing || registration.waiting) {
    done(null);
    return;
  }
  done({script: active.scriptURL, controlled: !!navigator.serviceWorker.controller, caches: await caches.keys()});
}, (error) => done({error: String(error)}));
"""


def worker_state(driver):
    state = driver.execute_async_script(WORKER_STATE_JS)
    if state and "error" in state:
        raise AssertionError(f"the page's service worker: {state['error']}")
    return state


def wait_worker(driver, timeout=30):
    """Waits for the page's worker to be active with nothing newer on the way,
    then reloads until it controls the page; returns its state."""
    driver.set_script_timeout(10)
    WebDriverWait(driver, timeout).until(lambda d: worker_state(d), "the service worker never became active")
    if not worker_state(driver)["controlled"]:
        driver.refresh()
        wait_ready(driver)
    state = worker_state(driver)
    if not state or not state["controlled"]:
        raise AssertionError(f"the service worker does not control the reloaded page: {state}")
    return state


# --- the native CLI ---------------------------------------------------------

def cli_path():
    return Path(os.environ.get("ZORVIK_CLI", ROOT / "build/dev/bin/zorvik-cli"))


def run_cli(*args):
    return subprocess.run([str(cli_path()), *map(str, args)], capture_output=True, text=True)


def cli_calc(path):
    """(inputs and results as floats, mode) of a project the CLI accepts."""
    done = run_cli("calc", path)
    if done.returncode != 0:
        raise AssertionError(f"zorvik-cli calc {path}: {done.stderr.strip()}")
    values, mode = {}, None
    for line in done.stdout.splitlines():
        key, _, value = line.partition("=")
        if key == "mode":
            mode = value
        else:
            values[key] = float(value)
    return values, mode


def cli_error(path):
    """The text the CLI gives for a project it refuses, without its 'zorvik-cli: FILE: '."""
    done = run_cli("calc", path)
    if done.returncode != 1:
        raise AssertionError(f"zorvik-cli calc {path} accepted the project: {done.stdout}")
    prefix = f"zorvik-cli: {path}: "
    line = done.stderr.strip().splitlines()[0]
    if not line.startswith(prefix):
        raise AssertionError(f"unexpected error line {line!r}")
    return line[len(prefix):]


def cli_resave(path, into):
    out = Path(into) / (Path(path).stem + ".resaved.zv")
    done = run_cli("resave", path, out)
    if done.returncode != 0:
        raise AssertionError(f"zorvik-cli resave {path}: {done.stderr.strip()}")
    return out.read_bytes()


def cli_export_svg(path, separator, into):
    """The export's SVG file for the project, or None when the project has no sheet."""
    out = Path(into) / f"{Path(path).stem}.{'comma' if separator == ',' else 'point'}.svg"
    if not out.exists():
        done = run_cli("export", path, out, "--separator", separator)
        if done.returncode != 0:
            return None
    return out


# --- sheets -------------------------------------------------------------------

SVG_NS = "{http://www.w3.org/2000/svg}"


def _multiply(a, b):
    # 2D affine matrices as (a, b, c, d, e, f), as SVG writes them.
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


IDENTITY = (1, 0, 0, 1, 0, 0)


def _transform(text):
    matrix = IDENTITY
    for name, body in re.findall(r"(\w+)\s*\(([^)]*)\)", text or ""):
        n = [float(v) for v in re.split(r"[\s,]+", body.strip()) if v]
        if name == "matrix":
            step = tuple(n)
        elif name == "translate":
            step = (1, 0, 0, 1, n[0], n[1] if len(n) > 1 else 0)
        elif name == "scale":
            step = (n[0], 0, 0, n[1] if len(n) > 1 else n[0], 0, 0)
        else:
            raise ValueError(f"transform {name} not handled")
        matrix = _multiply(matrix, step)
    return matrix


def _first_length(text):
    return float(re.split(r"[\s,]+", text.strip())[0]) if text and text.strip() else 0.0


def svg_file_texts(path):
    """(viewBox, [(text, x, y)]) of every <text> of an SVG file, x and y in the
    root's user units."""
    root = ET.parse(path).getroot()
    found = []

    def walk(element, matrix):
        matrix = _multiply(matrix, _transform(element.get("transform")))
        if element.tag == SVG_NS + "text":
            x, y = _first_length(element.get("x")), _first_length(element.get("y"))
            found.append(("".join(element.itertext()),
                          matrix[0] * x + matrix[2] * y + matrix[4], matrix[1] * x + matrix[3] * y + matrix[5]))
            return
        for child in element:
            walk(child, matrix)

    for child in root:
        walk(child, IDENTITY)
    return root.get("viewBox"), found


# In the browser: the same list for the first <svg> under `selector`, each
# position carried through the transforms between the text and that <svg>.
PAGE_SVG_TEXTS_JS = r"""
const svg = document.querySelector(arguments[0]);
if (!svg) return null;
const texts = [];
for (const t of svg.querySelectorAll('text')) {
  let m = new DOMMatrix();
  const chain = [];
  for (let e = t; e && e !== svg; e = e.parentNode) chain.unshift(e);
  for (const e of chain) {
    if (e instanceof SVGSVGElement) return {error: 'nested <svg> around a text'};
    const c = e.transform && e.transform.baseVal.consolidate();
    if (c) m = m.multiply(c.matrix);
  }
  const x = t.x.baseVal.length ? t.x.baseVal[0].value : 0;
  const y = t.y.baseVal.length ? t.y.baseVal[0].value : 0;
  const p = new DOMPoint(x, y).matrixTransform(m);
  texts.push([t.textContent, p.x, p.y]);
}
return {viewBox: svg.getAttribute('viewBox'), texts};
"""


def match_texts(expected, actual, tolerance=0.5):
    """Pairs each expected (text, x, y) with an actual one of the same text
    within `tolerance` in x and y; returns (unmatched expected, unmatched actual)."""
    left = list(actual)
    missing = []
    for text, x, y in expected:
        best = None
        for i, (t, ax, ay) in enumerate(left):
            if t == text and abs(ax - x) <= tolerance and abs(ay - y) <= tolerance:
                d = abs(ax - x) + abs(ay - y)
                if best is None or d < best[0]:
                    best = (d, i)
        if best is None:
            missing.append((text, x, y))
        else:
            left.pop(best[1])
    return missing, left


# --- project files --------------------------------------------------------------

# The nine stored inputs in the file's order (the file keeps a thousandfold).
FIELD_ORDER = ["SectionLength", "ExpansionCoef", "OuterDiameter", "MountTemp", "FluidTemp",
               "CompensatorCount", "FloorHeight", "FloorCount", "HeaterHeight"]
EDIT_OF = {"SectionLength": "EditX1", "ExpansionCoef": "EditX2", "OuterDiameter": "EditX3",
           "MountTemp": "EditX4", "FluidTemp": "EditX5", "CompensatorCount": "EditX6",
           "FloorHeight": "EditX7", "FloorCount": "EditX8", "HeaterHeight": "EditX9"}


def _stored(value):
    text = repr(round(value * 1000, 6))
    return text[:-2] if text.endswith(".0") else text


def write_project(path, riser, values):
    """A project file as the desktop writes one."""
    lines = ["TRUE" if riser else "FALSE"]
    for name in FIELD_ORDER:
        lines.append(_stored(values.get(name, 0)))
    Path(path).write_bytes(("\r\n".join(lines) + "\r\n").encode())
    return Path(path)
