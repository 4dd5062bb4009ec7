"""The archive out and in as a ZIP: the export holds the files the storage
keeps, the desktop game's names and bytes; importing it, or the files
themselves picked together, gives them back as one set, and the game goes
on from them; what is not an archive is refused with a message and the
storage is left as it was."""

import base64
import io
import os
import pathlib
import shutil
import tempfile
import zipfile

from selenium.webdriver.common.by import By

import webpage
from webpage import player, rows, stored, wait_for

EXPORT = """
const done = arguments[arguments.length - 1];
vellmarch.exportArchive().then((zip) => { let s = ''; for (const b of zip) s += String.fromCharCode(b); done(btoa(s)); });
"""
IMPORT = """
const [b64, done] = arguments;
vellmarch.importArchive(Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))).then(done);
"""


def zip_of(files, method=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as z:
        for name, data in files.items():
            z.writestr(name, data)
    return out.getvalue()


def archive_files(driver):
    return {k.split("/")[-1]: base64.b64decode(v) for k, v in stored(driver).items()
            if k.startswith("/archive/system_")}


class ArchiveZip(webpage.BrowserCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="vellmarch-import-"))
        self.addCleanup(shutil.rmtree, self.folder, True)

    def pick(self, files):
        """Picks `files` ({name: bytes, or an int for a file of that many
        zero bytes made sparse}) together in the page's Import."""
        paths = []
        for name, data in files.items():
            path = self.folder / name
            if isinstance(data, int):
                with open(path, "wb") as f:
                    f.truncate(data)
            else:
                path.write_bytes(data)
            paths.append(str(path))
        self.driver.find_element(By.ID, "import").send_keys("\n".join(paths))

    def export(self):
        return base64.b64decode(self.driver.execute_async_script(EXPORT))

    def import_zip(self, data):
        return self.driver.execute_async_script(IMPORT, base64.b64encode(data).decode())

    def test_1_export_then_import_gives_back_the_same_files(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        wait_for(self.driver, lambda d: archive_files(d), "the talent saved")
        before = archive_files(self.driver)
        exported = zipfile.ZipFile(io.BytesIO(self.export()))
        self.assertEqual({n: exported.read(n) for n in exported.namelist()}, before)

        changed = dict(before, **{"system_HP.wxov": b"777\n", "system_GOLD.wxov": b"55\n"})
        self.assertTrue(self.import_zip(zip_of(changed)))
        self.assertEqual(archive_files(self.driver), changed)
        wait_for(self.driver, lambda d: any("HP:777" in t for t in rows(d)), "the game on the imported archive")

        self.assertTrue(self.import_zip(zip_of(before, zipfile.ZIP_STORED)))
        self.assertEqual(archive_files(self.driver), before)

    def test_2_a_bad_zip_is_refused_and_changes_nothing(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        before = stored(self.driver)
        # A bomb: 20 MB of zeros that says it holds 100 bytes.
        bomb = bytearray(zip_of({"system_items.wxov": bytes(20 * 1024 * 1024)}))
        central = bomb.rindex(b"PK\x01\x02")
        bomb[central + 24:central + 28] = (100).to_bytes(4, "little")
        cases = {
            "not a ZIP": b"this is not a zip file at all",
            "another ZIP": zip_of({"readme.txt": b"hello"}),
            "a name outside": zip_of({"../system_HP.wxov": b"1\n"}),
            "a folder": zip_of({"game_archive/system_HP.wxov": b"1\n"}),
            "a bomb": bytes(bomb),
            "empty": zip_of({}),
        }
        for what, data in cases.items():
            with self.subTest(what):
                self.assertFalse(self.import_zip(data))
                self.assertIn("refused", webpage.messages(self.driver).splitlines()[-1])
                self.assertEqual(stored(self.driver), before)

    def test_3_the_files_themselves_picked_together_are_imported_as_one_set(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        before = wait_for(self.driver, lambda d: archive_files(d), "the talent saved")
        picked = dict(before, **{"system_HP.wxov": b"654\n", "system_GOLD.wxov": b"32\n"})
        self.pick(picked)
        wait_for(self.driver, lambda d: archive_files(d) == picked, "the picked files in the storage")
        wait_for(self.driver, lambda d: any("HP:654" in t for t in rows(d)), "the game on the imported files")

        # One file alone is a set too: the archive is that file.
        self.pick({"system_tf.wxov": b"2\n"})
        wait_for(self.driver, lambda d: archive_files(d) == {"system_tf.wxov": b"2\n"}, "the one file alone")

    def test_4_picked_files_that_are_not_an_archive_are_refused_and_change_nothing(self):
        self.driver.get(self.server.url)
        wait_for(self.driver, player, "the map with the player")
        before = stored(self.driver)
        cases = {
            "a foreign name beside archive files": {"system_HP.wxov": b"1\n", "notes.txt": b"hello"},
            "a file longer than the game keeps": {"system_HP.wxov": b"1\n", "system_qt.wxov": 129 * 1024 * 1024},
            "a ZIP beside archive files": {"system_HP.wxov": b"1\n", "archive.zip": zip_of({"system_GOLD.wxov": b"2\n"})},
            "one file that is not an archive": {"archive.zip": b"this is not a zip file at all"},
        }
        for i, (what, files) in enumerate(cases.items()):
            with self.subTest(what):
                self.pick(files)
                wait_for(self.driver, lambda d: webpage.messages(d).count("refused") == i + 1, "the refusal")
                self.assertEqual(stored(self.driver), before)
                for name in files:
                    os.remove(self.folder / name)
