"""Phone and touch, in Chromium's mobile emulation, portrait 390 x 844 and
landscape 844 x 390: the whole grid fits the viewport without scrolling
sideways, a tap on a cell of the map walks the player there, a tap on the
on-screen Right moves him one cell, and the answer box answers the reset
dialogue."""

import contextlib
import shutil
import tempfile
import unittest

from selenium.webdriver.common.by import By

import webpage
from webpage import player, rows, wait_for


class Touch(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        why = webpage.missing()
        if why:
            raise unittest.SkipTest(why)
        cls.server = webpage.Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def check_size(self, width, height):
        profile = tempfile.mkdtemp(prefix="vellmarch-touch-")
        driver = webpage.browser(profile, mobile=(width, height))
        try:
            driver.get(self.server.url)
            wait_for(driver, player, "the map with the player")
            fits = driver.execute_script("""
                const s = document.getElementById('screen').getBoundingClientRect();
                const pad = document.querySelector('#pad [data-key=right]').getBoundingClientRect();
                return {w: innerWidth, h: innerHeight, scrollW: document.documentElement.scrollWidth,
                        right: s.right, bottom: s.bottom, left: s.left, top: s.top,
                        padVisible: pad.width > 0 && pad.bottom <= innerHeight && pad.right <= innerWidth};""")
            self.assertEqual(fits["w"], width)
            self.assertLessEqual(fits["scrollW"], width, fits)
            self.assertGreaterEqual(fits["left"], 0, fits)
            self.assertLessEqual(fits["right"], width + 0.5, fits)
            self.assertLessEqual(fits["bottom"], height + 0.5, fits)
            self.assertTrue(fits["padVisible"], fits)

            # A tap on a cell two cells right walks there; a tap on the
            # on-screen Right steps one more.
            row, col = player(driver)
            self.assertTrue(webpage.blank_cells_right(driver, row, col, 3), "floor right of the start")
            webpage.press_at(driver, webpage.cell_centre(driver, row, col + 2), touch=True)
            wait_for(driver, lambda d: player(d) == (row, col + 2), "the player two cells right after a tap on the cell")
            driver.find_element(By.CSS_SELECTOR, "#pad [data-key=right]").click()
            wait_for(driver, lambda d: player(d) == (row, col + 3), "the player one cell right after a tap on Right")

            driver.find_element(By.CSS_SELECTOR, "#letters [data-key=z]").click()
            wait_for(driver, lambda d: any("是否初始化此关卡" in t for t in rows(d)), "the reset dialogue")
            box = driver.find_element(By.ID, "answer-text")
            self.assertEqual(box.get_attribute("inputmode"), "numeric")
            box.send_keys("2")
            driver.find_element(By.CSS_SELECTOR, "#answer button").click()
            # Declined: the game goes on, and the player moves again.
            wait_for(driver, lambda d: not any("是否初始化此关卡" in t for t in rows(d)), "the dialogue answered")
            here = wait_for(driver, player, "the map again")
            driver.find_element(By.CSS_SELECTOR, "#pad [data-key=down]").click()
            wait_for(driver, lambda d: player(d) != here or any("HP:" in t for t in rows(d)), "a move after it")
            self.assertEqual(webpage.severe_logs(driver), [])
        finally:
            with contextlib.suppress(Exception):
                driver.quit()
            shutil.rmtree(profile, ignore_errors=True)

    def test_portrait(self):
        self.check_size(390, 844)

    def test_landscape(self):
        self.check_size(844, 390)


if __name__ == "__main__":
    unittest.main()
