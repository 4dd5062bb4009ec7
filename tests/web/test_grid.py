"""The grid as the page lays it out: every character starts at the left
edge of its own column, half a cell's em to a column, whatever its width
and whichever font draws it (a name's characters the site's font lacks
are drawn by the system's), so that no run of cells can push the rest of
its row aside."""

import webpage
from webpage import wait_for

# Where each character of each row starts, in columns of the grid's own
# width, measured on the laid-out text.
POSITIONS = """
const screen = document.getElementById('screen');
const box = screen.getBoundingClientRect();
const column = box.width / 122;
return Array.from(screen.children, (row) => {
  const starts = [];
  for (const run of row.children) {
    const text = run.firstChild;
    if (!text) continue;
    for (let i = 0; i < text.length;) {
      const size = text.data.codePointAt(i) > 0xffff ? 2 : 1;
      const range = document.createRange();
      range.setStart(text, i);
      range.setEnd(text, i + size);
      starts.push([text.data.substr(i, size), (range.getBoundingClientRect().left - box.left) / column]);
      i += size;
    }
  }
  return starts;
});
"""

START = """
const [files, done] = arguments;
const archive = {dir: '/grid', files: {}};
for (const [name, text] of Object.entries(files)) archive.files[name] = Uint8Array.from(text, (c) => c.charCodeAt(0));
vellmarch.runGame(['--archive', '/grid'], {input: new Uint8Array(0), lang: 'C', archive}).then(() => done(true));
"""


class Grid(webpage.BrowserCase):
    def test_every_character_starts_at_its_own_column(self):
        # A name of characters the site's font does not have (GBK bytes,
        # as the archive keeps it): 龘 and 麤.
        cases = {"the first screen": {"system_tf.wxov": "0"},
                 "a name in the system's fonts": {"system_tf.wxov": "0", "system_name.wxov": "\xfd\x93\xfb\x9b"}}
        self.driver.get(self.server.url + "?idle")
        wait_for(self.driver, lambda d: d.execute_script("return document.fonts.status === 'loaded'"), "the font")
        for what, files in cases.items():
            with self.subTest(what):
                self.driver.execute_async_script(START, files)
                laid = self.driver.execute_script(POSITIONS)
                shown = webpage.rows(self.driver)
                if "system_name.wxov" in files:
                    self.assertIn("龘麤", shown[1])
                for r, (text, starts) in enumerate(zip(shown, laid)):
                    want = list(webpage.columns(text))
                    self.assertEqual([ch for ch, _ in starts], [ch for _, ch in want], f"row {r}")
                    for (ch, at), (col, _) in zip(starts, want):
                        self.assertAlmostEqual(at, col, delta=0.05, msg=f"{ch!r} of row {r}")
