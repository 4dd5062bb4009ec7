"""The site around the game: a browser that keeps nothing says so; the
player's helpers (the vi keys, the monster manual beside the game); nothing
of the page is fetched from another site, and its policy forbids it. (Offline
play and the site's updates: test_service_worker.py.)"""

import contextlib
import shutil
import tempfile
import unittest

from selenium.webdriver.common.by import By

import webpage
from webpage import player, wait_for


class NoStorage(unittest.TestCase):
    def test_a_browser_that_keeps_nothing_says_so_and_the_game_says_its_saves_fail(self):
        why = webpage.missing()
        if why:
            raise unittest.SkipTest(why)
        server = webpage.Server()
        profile = tempfile.mkdtemp(prefix="vellmarch-nostorage-")
        driver = webpage.browser(profile)
        try:
            # As private browsing or storage refused for the site does.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
                IDBFactory.prototype.open = function () { throw new DOMException('refused', 'SecurityError'); };"""})
            driver.get(server.url)
            wait_for(driver, player, "the map with the player")
            wait_for(driver, lambda d: "will not keep the game" in webpage.messages(d), "the message at the start")
            # The first start's talent is a save: the game's notice says it failed.
            wait_for(driver, lambda d: any("存档失败" in t for t in webpage.rows(d)), "the failed-save notice")
            row, col = player(driver)
            driver.find_element(By.ID, "screen").send_keys("\ue014")  # Right
            wait_for(driver, lambda d: player(d) == (row, col + 1), "a move all the same")
        finally:
            with contextlib.suppress(Exception):
                driver.quit()
            server.close()
            shutil.rmtree(profile, ignore_errors=True)


class Helpers(webpage.BrowserCase):
    def test_vi_keys_move_from_the_next_game(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        self.driver.find_element(By.ID, "vi-keys").click()
        self.driver.refresh()
        wait_for(self.driver, player, "the map with the player")
        row, col = player(self.driver)
        self.driver.find_element(By.ID, "screen").send_keys("l")
        wait_for(self.driver, lambda d: player(d) == (row, col + 1), "the player moved by l")
        self.driver.find_element(By.ID, "vi-keys").click()

    def test_take_back_from_the_next_game(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        self.driver.find_element(By.ID, "undo").click()
        self.driver.refresh()
        wait_for(self.driver, player, "the map with the player")
        start = webpage.grid(self.driver)
        row, col = player(self.driver)
        screen = self.driver.find_element(By.ID, "screen")
        screen.send_keys("\ue014")  # Right
        wait_for(self.driver, lambda d: player(d) == (row, col + 1), "the player moved")
        screen.send_keys("u")
        wait_for(self.driver, lambda d: webpage.grid(d) == start, "the step taken back, every cell as it was")
        self.driver.find_element(By.ID, "undo").click()

    def test_save_slots_from_the_next_game(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        self.driver.find_element(By.ID, "slots").click()
        self.driver.refresh()
        wait_for(self.driver, player, "the map with the player")
        screen = self.driver.find_element(By.ID, "screen")
        screen.send_keys("s")
        wait_for(self.driver, lambda d: any(t.startswith("存档位") for t in webpage.rows(d)), "the slot screen")
        screen.send_keys("s1\n")
        wait_for(self.driver, player, "the game again")
        screen.send_keys("s")
        wait_for(self.driver, lambda d: any(t.startswith("1  2") and "HP" in t for t in webpage.rows(d)),
                 "slot 1 with its date and values")
        screen.send_keys("q\n")
        wait_for(self.driver, player, "the game again")
        self.driver.find_element(By.ID, "slots").click()

    def test_the_monster_manual_is_a_table_of_text(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        self.driver.find_element(By.CSS_SELECTOR, "#manual summary").click()
        cells = wait_for(self.driver, lambda d: d.execute_script(
            "return Array.from(document.querySelectorAll('#manual-table tbody tr'), (r) => r.cells[0].textContent);"),
            "the manual's rows")
        self.assertIn("a", cells)

    def test_nothing_comes_from_another_site(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        origins = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((e) => new URL(e.name).origin);")
        self.assertEqual(set(origins) - {self.server.url.rstrip("/")}, set())
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content;")
        self.assertIn("default-src 'none'", policy)
        self.assertNotIn("unsafe-inline", policy)
        self.assertEqual(webpage.severe_logs(self.driver), [])


if __name__ == "__main__":
    unittest.main()
