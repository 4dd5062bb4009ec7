"""Playing in the page: keys and typed answers act as on a terminal, a save
set reaches the browser's storage and the next visit goes on from it, a
second tab on the same archive is refused and touches nothing, and after
the game ends Enter starts the next one from the archive."""

import base64
import contextlib
import re
import time
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import webpage
from webpage import player, rows, stored, wait_for

# The author editor's password and the seven values it saves as one set.
EDITOR = ["p", "rk-vud\n", "1\n", "100\n", "20\n", "30\n", "1\n", "2\n", "3\n", "999\n", "\n"]


def shown_panel(driver):
    return "\n".join(text[:19] for text in rows(driver)[:12])


class Play(webpage.BrowserCase):
    def type(self, text):
        screen = self.driver.find_element(By.ID, "screen")
        for ch in text:
            screen.send_keys(Keys.ENTER if ch == "\n" else ch)

    def start(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, lambda d: player(d), "the map with the player")
        wait_for(self.driver, lambda d: "HP:" in shown_panel(d), "the status panel")

    def test_1_keys_answers_and_a_saved_set_survive_a_reload(self):
        self.start()
        # The first start draws the talent and saves it before the first key.
        files = wait_for(self.driver, lambda d: stored(d).get("/archive/system_tf.wxov"), "the talent saved")
        self.assertTrue(base64.b64decode(files).strip().isdigit())

        row, col = player(self.driver)
        self.driver.find_element(By.ID, "screen").send_keys(Keys.ARROW_RIGHT)
        wait_for(self.driver, lambda d: player(d) == (row, col + 1), "the player one cell right")

        # Typed answers echo where the dialogue asks for them.
        self.type("p")
        self.type("rk-vu")
        wait_for(self.driver, lambda d: any("rk-vu" in t for t in rows(d)), "the typed password echoed")
        self.type("d\n1\n100\n20\n30\n1\n2\n3\n999\n\n")
        wait_for(self.driver, lambda d: "HP:100" in shown_panel(d) and ":999" in shown_panel(d), "the edited values")
        saved = stored(self.driver)
        self.assertEqual(base64.b64decode(saved["/archive/system_HP.wxov"]).strip(), b"100")
        self.assertEqual(base64.b64decode(saved["/archive/system_GOLD.wxov"]).strip(), b"999")

        self.driver.refresh()
        wait_for(self.driver, lambda d: "HP:100" in shown_panel(d), "the saved hit points after a reload")
        self.assertIn(":999", shown_panel(self.driver))
        self.assertEqual(webpage.severe_logs(self.driver), [])

    def test_2_a_second_tab_on_the_archive_is_refused_and_touches_nothing(self):
        self.start()
        first = self.driver.current_window_handle
        before = stored(self.driver)
        self.driver.switch_to.new_window("tab")
        try:
            self.driver.get(self.server.url)
            wait_for(self.driver, lambda d: "in use by another game" in webpage.messages(d) or
                     "正被另一个游戏使用" in webpage.messages(d), "the archive's in-use message")
            self.assertIsNone(player(self.driver))
            self.assertEqual(stored(self.driver), before)
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)
        # The first tab plays on.
        row, col = player(self.driver)
        self.driver.find_element(By.ID, "screen").send_keys(Keys.ARROW_DOWN)
        wait_for(self.driver, lambda d: player(d) != (row, col) or "HP:" in shown_panel(d), "the first tab still playing")

    def test_3_after_a_confirmed_reset_enter_starts_again_from_the_archive(self):
        self.start()
        self.type("z")
        wait_for(self.driver, lambda d: any("是否初始化此关卡" in t for t in rows(d)), "the reset dialogue")
        self.type("1\n")
        wait_for(self.driver, lambda d: any("已成功初始化" in t for t in rows(d)), "the reset done")
        self.type("\n")
        wait_for(self.driver, lambda d: "Enter" in webpage.messages(d) or "回车" in webpage.messages(d), "the end")
        self.assertNotIn("/archive/system_HP.wxov", stored(self.driver))
        self.type("\n")
        wait_for(self.driver, lambda d: player(d), "a new game")
        self.assertNotIn("HP:100", shown_panel(self.driver))

    def test_4_a_save_the_storage_refuses_shows_the_notice_and_changes_nothing(self):
        self.start()
        wait_for(self.driver, lambda d: stored(d).get("/archive/system_tf.wxov"), "the talent saved")
        before = stored(self.driver)
        # The storage refuses one file of the set, as a full one would.
        self.driver.execute_script("""
            const put = IDBObjectStore.prototype.put;
            IDBObjectStore.prototype.put = function (value, key) {
              if (String(key).includes('system_HP')) throw new DOMException('full', 'QuotaExceededError');
              return put.call(this, value, key);
            };""")
        self.type("prk-vud\n1\n100\n20\n30\n1\n2\n3\n999\n\n")
        wait_for(self.driver, lambda d: any("存档失败" in t for t in rows(d)), "the failed-save notice")
        self.assertEqual(stored(self.driver), before)

    def test_5_a_set_the_storage_takes_only_in_part_is_never_half_kept(self):
        self.start()
        wait_for(self.driver, lambda d: stored(d).get("/archive/system_tf.wxov"), "the talent saved")
        # The storage refuses one file under its own name: the flush that
        # moves the staged set into place fails after the set's commit.
        self.driver.execute_script("""
            const put = IDBObjectStore.prototype.put;
            IDBObjectStore.prototype.put = function (value, key) {
              if (String(key).endsWith('/system_HP.wxov')) throw new DOMException('full', 'QuotaExceededError');
              return put.call(this, value, key);
            };""")
        self.type("prk-vud\n1\n100\n20\n30\n1\n2\n3\n999\n\n")
        wait_for(self.driver, lambda d: "HP:100" in shown_panel(d), "the edited values")
        # The next visit completes the committed set from the storage: all of it.
        self.driver.refresh()
        wait_for(self.driver, lambda d: "HP:" in shown_panel(d), "the panel after a reload")
        panel = shown_panel(self.driver)
        self.assertIn("HP:100", panel)
        self.assertIn(":999", panel)

    def test_6_a_tab_killed_during_a_save_leaves_the_old_set_or_the_new_one(self):
        main = self.driver.current_window_handle
        for i, delay_ms in enumerate((0, 3, 6, 10, 15, 20, 30, 50, 100)):
            with self.subTest(kill_after_ms=delay_ms):
                self.driver.get("about:blank")  # this tab lets the archive go
                self.driver.switch_to.new_window("tab")
                self.start()
                before = wait_for(self.driver, panel_values, "the panel")
                hp, gold = 200 + i, 500 + i
                self.type(f"prk-vud\n1\n{hp}\n20\n30\n1\n2\n3\n{gold}\n")
                # Enter sends the last answer, which saves the set; the tab's
                # renderer is killed that long after, as a crash would.
                self.type("\n")
                time.sleep(delay_ms / 1000)
                with contextlib.suppress(Exception):
                    self.driver.execute_cdp_cmd("Page.crash", {})
                with contextlib.suppress(Exception):
                    self.driver.close()
                self.driver.switch_to.window(main)
                self.start()
                after = wait_for(self.driver, panel_values, "the panel")
                self.assertIn(after, (before, (hp, gold)))

    def test_7_a_saved_set_survives_a_browser_restart_on_the_same_profile(self):
        self.start()
        self.type("prk-vud\n1\n321\n20\n30\n1\n2\n3\n654\n\n")
        wait_for(self.driver, lambda d: panel_values(d) == (321, 654), "the edited values")
        self.driver.quit()
        type(self).driver = webpage.browser(self.profile)
        self.start()
        self.assertEqual(panel_values(self.driver), (321, 654))

    def test_8_a_click_on_a_cell_walks_there_and_a_selection_does_not(self):
        self.start()
        row, col = player(self.driver)
        self.assertTrue(webpage.blank_cells_right(self.driver, row, col, 3), "floor right of the start")
        here, there = webpage.cell_centre(self.driver, row, col), webpage.cell_centre(self.driver, row, col + 3)
        # Text selected across the grid, to be copied, is no click on a cell.
        webpage.press_at(self.driver, here, there)
        self.assertTrue(self.driver.execute_script("return !window.getSelection().isCollapsed"), "a selection")
        time.sleep(0.5)
        self.assertEqual(player(self.driver), (row, col))
        webpage.press_at(self.driver, there)
        wait_for(self.driver, lambda d: player(d) == (row, col + 3), "the player three cells right")


def panel_values(driver):
    """The hit points and the money the panel shows; None while it is not
    shown (a dialogue covers it)."""
    panel = shown_panel(driver)
    hp = re.search(r"HP:(-?\d+)", panel)
    gold = re.search(r"金钱:(-?\d+)", panel)
    return (int(hp.group(1)), int(gold.group(1))) if hp and gold else None

if __name__ == "__main__":
    unittest.main()
