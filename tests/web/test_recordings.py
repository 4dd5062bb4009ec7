"""Recordings in the page are the terminal game's: one recorded in the page
replays in `vellmarch --replay` with the same final archive, and one made
by `vellmarch --record` replays in the page to the same end."""

import base64
import os
import pathlib
import subprocess
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

import webpage
from webpage import player, wait_for

NATIVE = pathlib.Path(os.environ.get("VELLMARCH_NATIVE", webpage.ROOT / "build" / "vellmarch"))
MATCHES = "the final archive matches the recorded run's"


def native(*args, stdin=b""):
    env = {"PATH": "/usr/bin:/bin", "LANG": "C", "HOME": tempfile.gettempdir()}
    return subprocess.run([str(NATIVE), *args], input=stdin, capture_output=True, env=env, timeout=60)


class Recordings(webpage.BrowserCase):
    @classmethod
    def setUpClass(cls):
        if not NATIVE.exists():
            raise unittest.SkipTest(f"no native game at {NATIVE}")
        super().setUpClass()

    def test_a_recording_made_in_the_page_replays_on_the_terminal(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        self.driver.find_element(By.ID, "record").click()
        self.driver.refresh()
        wait_for(self.driver, player, "the map with the player")
        row, col = player(self.driver)
        screen = self.driver.find_element(By.ID, "screen")
        screen.send_keys(Keys.ARROW_RIGHT)
        screen.send_keys(Keys.ARROW_DOWN)
        wait_for(self.driver, lambda d: player(d) != (row, col), "the player moved")
        self.driver.find_element(By.ID, "end-game").click()
        wait_for(self.driver, lambda d: d.find_element(By.ID, "save-recording").is_displayed(), "the recording kept")
        self.driver.find_element(By.ID, "record").click()
        recording = base64.b64decode(self.driver.execute_script(
            "const r = vellmarch.recording(); let s = ''; for (const b of r) s += String.fromCharCode(b); return btoa(s);"))
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / "page.rec"
            path.write_bytes(recording)
            result = native("--replay", str(path), "--delay", "0")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(MATCHES, result.stderr.decode())

    def test_a_terminal_recording_replays_in_the_page(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = pathlib.Path(tmp) / "terminal.rec"
            made = native("--record", str(path), "--archive", str(pathlib.Path(tmp) / "archive"),
                          stdin=b"\x1b[C\x1b[C\x1b[B")
            self.assertEqual(made.returncode, 0, made.stderr)
            self.driver.get(self.server.url)
            # The recording starts from a fresh archive, as this page's game did.
            start = wait_for(self.driver, player, "the map with the player")
            Select(self.driver.find_element(By.ID, "replay-speed")).select_by_value("0")
            self.driver.find_element(By.ID, "open-recording").send_keys(str(path))
            # At its end the replay holds the last screen until a key.
            wait_for(self.driver, lambda d: player(d) == (start[0], start[1] + 2), "the replayed moves")
            self.driver.find_element(By.ID, "screen").send_keys("x")
            wait_for(self.driver, lambda d: MATCHES in webpage.messages(d), "the replay's verdict")


if __name__ == "__main__":
    unittest.main()
