"""The site's service worker: after one visit the game plays with the
network cut in the browser, and a new version of the site, once served,
replaces the cached one whole: the visit that finds it installs it, the
next one plays it, and the old cache goes."""

import json
import os
import pathlib
import shutil
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

import webpage
from webpage import player, wait_for

# A request for something the service worker does not keep.
UNCACHED = """
const done = arguments[0];
fetch('not-kept-' + Math.random()).then((r) => done('answered ' + r.status), () => done('failed'));
"""


def cut_network(driver):
    """The network cut in the browser, as a phone going offline would cut it:
    for the page and for its service worker, whose own requests go past the
    page's conditions."""
    offline = {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1}
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", offline)
    targets = driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
    for worker in (t for t in targets if t["type"] == "service_worker"):
        session = driver.execute_cdp_cmd("Target.attachToTarget", {"targetId": worker["targetId"], "flatten": False})
        for n, (method, params) in enumerate((("Network.enable", {}), ("Network.emulateNetworkConditions", offline))):
            driver.execute_cdp_cmd("Target.sendMessageToTarget", {
                "sessionId": session["sessionId"], "message": json.dumps({"id": n + 1, "method": method, "params": params})})


def controlled(driver):
    """True once the service worker serves the page (a reload until then)."""
    return driver.execute_script("return !!navigator.serviceWorker.controller") or driver.refresh() or False


class ServiceWorker(unittest.TestCase):
    def setUp(self):
        why = webpage.missing()
        if why:
            raise unittest.SkipTest(why)
        self.profile = tempfile.mkdtemp(prefix="vellmarch-sw-")
        self.addCleanup(shutil.rmtree, self.profile, True)

    def browse(self, site):
        server = webpage.Server(site)
        self.addCleanup(server.close)
        driver = webpage.browser(self.profile)
        self.addCleanup(driver.quit)
        return server, driver

    def test_after_one_visit_a_reload_plays_with_the_network_cut(self):
        server, driver = self.browse(webpage.SITE)
        driver.get(server.url)
        wait_for(driver, player, "the map with the player")
        wait_for(driver, controlled, "the service worker in control", timeout=60)
        wait_for(driver, player, "the map after the service worker took over")
        cut_network(driver)
        self.assertEqual(driver.execute_async_script(UNCACHED), "failed", "the network is not cut")
        driver.refresh()
        wait_for(driver, player, "the map offline")
        row, col = player(driver)
        driver.find_element(By.ID, "screen").send_keys("\ue014")  # Right
        wait_for(driver, lambda d: player(d) == (row, col + 1), "a move offline")

    def test_a_new_version_of_the_site_replaces_the_cached_one(self):
        served = pathlib.Path(tempfile.mkdtemp(prefix="vellmarch-site-"))
        self.addCleanup(shutil.rmtree, served, True)
        shutil.copytree(webpage.SITE, served, dirs_exist_ok=True)
        # Version A has stood on its host for a month: a browser may take a
        # file from its own cache for days without asking the host.
        month_ago = time.time() - 30 * 86400
        for path in served.iterdir():
            os.utime(path, (month_ago, month_ago))
        server, driver = self.browse(served)
        driver.get(server.url)
        wait_for(driver, player, "the map of version A")
        wait_for(driver, controlled, "the service worker in control", timeout=60)
        self.assertEqual(self.version(driver), ["A", "A"])

        # Version B: a changed page and script, and the worker's new cache name.
        (served / "index.html").write_text((served / "index.html").read_text(encoding="utf-8").replace(
            "<title>", '<meta name="site-version" content="B"><title>'), encoding="utf-8")
        with open(served / "page.js", "a", encoding="utf-8") as script:
            script.write("\n// version B\n")
        worker = (served / "sw.js").read_text(encoding="utf-8")
        (served / "sw.js").write_text(worker.replace("const CACHE = 'vellmarch-", "const CACHE = 'vellmarch-B"),
                                      encoding="utf-8")

        # The visit that finds B installs it; by the next one B is served.
        driver.get(server.url)
        wait_for(driver, player, "the map while B installs")
        wait_for(driver, lambda d: self.caches(d) != [] and all(k.startswith("vellmarch-B") for k in self.caches(d)),
                 "B's cache alone", timeout=60)
        for visit in range(2):
            with self.subTest(visit=visit):
                driver.get(server.url)
                wait_for(driver, player, "the map of version B")
                self.assertEqual(self.version(driver), ["B", "B"])

    @staticmethod
    def caches(driver):
        return driver.execute_async_script("const done = arguments[0]; caches.keys().then(done);")

    @staticmethod
    def version(driver):
        """The version of the page shown and of the script the worker serves."""
        return driver.execute_async_script("""
            const done = arguments[0];
            const page = document.querySelector('meta[name=site-version]') ? 'B' : 'A';
            fetch('page.js').then((r) => r.text()).then((t) => done([page, t.includes('// version B') ? 'B' : 'A']));""")


if __name__ == "__main__":
    unittest.main()
