"""What the browser tests share: the site served from 127.0.0.1 and a
headless Chromium driven through Selenium (Debian's chromium,
chromium-driver and python3-selenium)."""

import contextlib
import functools
import http.server
import os
import pathlib
import shutil
import socket
import tempfile
import threading
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SITE = pathlib.Path(os.environ.get("VELLMARCH_WEB_SITE", ROOT / "build-web" / "site"))
CHROMIUM = shutil.which("chromium")
DRIVER = shutil.which("chromedriver")

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    HAVE_SELENIUM = True
except ImportError:  # the tests skip themselves
    HAVE_SELENIUM = False


def missing():
    """Why the browser tests cannot run here, or None."""
    if not (SITE / "index.html").is_file():
        return f"no site in {SITE} (scripts/build-web.sh)"
    if not HAVE_SELENIUM:
        return "no python3-selenium"
    if not CHROMIUM or not DRIVER:
        return "no chromium or chromium-driver"
    return None


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class Server:
    """The site on a free port of 127.0.0.1, in a thread of this process."""

    def __init__(self, site=SITE):
        handler = functools.partial(_Quiet, directory=str(site))
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def browser(profile=None, mobile=None):
    """A headless Chromium; `profile` keeps its storage in that folder,
    `mobile` = (width, height) emulates a phone with touch."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                "--no-first-run", "--disable-extensions", "--disable-background-networking"):
        options.add_argument(arg)
    if profile:
        options.add_argument(f"--user-data-dir={profile}")
    if mobile:
        width, height = mobile
        options.add_experimental_option("mobileEmulation", {
            "deviceMetrics": {"width": width, "height": height, "pixelRatio": 3.0, "touch": True},
            "userAgent": "Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) "
                         "Chrome/120.0 Mobile Safari/537.36"})
    else:
        options.add_argument("--window-size=1400,1000")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    driver.set_script_timeout(120)
    return driver


def grid(driver):
    """The page's grid: each row's text as shown, and each character's
    colours (console colour numbers), a wide character's once."""
    return driver.execute_script("""
        const rows = [];
        for (const row of document.getElementById('screen').children) {
          const colours = [];
          for (const run of row.children) {
            const f = /\\bf(\\d+)\\b/.exec(run.className)[1], b = /\\bb(\\d+)\\b/.exec(run.className)[1];
            for (const ch of run.textContent) colours.push([+f, +b]);
          }
          rows.push([row.textContent, colours]);
        }
        return rows;""")


def severe_logs(driver):
    return [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]


class BrowserCase(unittest.TestCase):
    """A served site and one browser for the whole class."""

    @classmethod
    def setUpClass(cls):
        why = missing()
        if why:
            raise unittest.SkipTest(why)
        cls.server = Server()
        cls.profile = tempfile.mkdtemp(prefix="vellmarch-web-")
        cls.driver = browser(cls.profile)

    @classmethod
    def tearDownClass(cls):
        with contextlib.suppress(Exception):
            cls.driver.quit()
        cls.server.close()
        shutil.rmtree(cls.profile, ignore_errors=True)


def wait_for(driver, condition, what, timeout=30):
    """Polls `condition(driver)` until it is true; fails naming `what`."""
    import time

    end = time.monotonic() + timeout
    while True:
        value = condition(driver)
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def rows(driver):
    return driver.execute_script(
        "return Array.from(document.getElementById('screen').children, (r) => r.textContent);")


def columns(text):
    """Each character of a row's text with the column it starts at: a
    character beyond ASCII takes two."""
    col = 0
    for ch in text:
        yield col, ch
        col += 2 if ord(ch) > 0x7F else 1


def player(driver):
    """Where the grid shows the player: the "&" on the map that is not the
    one the map's own legend shows as "(&)"."""
    for r, text in enumerate(rows(driver)[:37]):
        cells = list(columns(text))
        for i, (c, ch) in enumerate(cells):
            if ch == "&" and c > 18 and not (0 < i < len(cells) - 1 and cells[i - 1][1] == "(" and cells[i + 1][1] == ")"):
                return r, c
    return None


def cell_centre(driver, row, col):
    """The centre of a cell of the grid in the window, from the grid's box:
    122 columns of equal width, 61 rows of equal height."""
    box = driver.execute_script("return document.getElementById('screen').getBoundingClientRect().toJSON();")
    return box["left"] + (col + 0.5) * box["width"] / 122, box["top"] + (row + 0.5) * box["height"] / 61


def press_at(driver, *points, touch=False):
    """A press of the mouse (or of a finger) at the first point, moved
    through the others, and let go at the last."""
    from selenium.webdriver.common.actions import interaction
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.actions.pointer_input import PointerInput

    kind = interaction.POINTER_TOUCH if touch else interaction.POINTER_MOUSE
    actions = ActionBuilder(driver, mouse=PointerInput(kind, "finger" if touch else "mouse"))
    first, *rest = [(round(x), round(y)) for x, y in points]
    actions.pointer_action.move_to_location(*first).pointer_down()
    for point in rest:
        actions.pointer_action.move_to_location(*point)
    actions.pointer_action.pointer_up()
    actions.perform()


def blank_cells_right(driver, row, col, count):
    """Whether the `count` cells right of (row, col) show nothing."""
    cells = dict(columns(rows(driver)[row]))
    return all(cells.get(c) == " " for c in range(col + 1, col + count + 1))


def messages(driver):
    return driver.execute_script("return document.getElementById('messages').textContent;")


# The archive as the browser's storage holds it: every file's path and
# bytes (base64) in IndexedDB's store of the archive folder.
STORED = """
const done = arguments[arguments.length - 1];
const open = indexedDB.open('/archive');
open.onerror = () => done({error: String(open.error)});
open.onsuccess = () => {
  const db = open.result;
  if (!db.objectStoreNames.contains('FILE_DATA')) { done({}); return; }
  const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
  const files = {};
  store.openCursor().onsuccess = (e) => {
    const cursor = e.target.result;
    if (!cursor) { db.close(); done(files); return; }
    const v = cursor.value;
    files[cursor.key] = v.contents ? btoa(String.fromCharCode(...v.contents)) : (v.mode & 0o40000 ? 'dir' : '');
    cursor.continue();
  };
};
"""


def stored(driver):
    return driver.execute_async_script(STORED)
