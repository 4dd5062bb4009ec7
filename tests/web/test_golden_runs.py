"""Exactness: every recorded run of tests/golden, played in the page with
its input given whole (as the recorded runs give it to the terminal game),
writes the same bytes to its terminal, ends with the same status, says the
same on standard error and leaves the same archive as the POSIX game did
when the run was recorded; and the page's grid ends showing the same cells,
text and colours, as a terminal does after those bytes."""

import base64
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

import webpage

EXPECTED = webpage.ROOT / "tests" / "golden" / "expected"

RUN = """
const [input, files, done] = arguments;
const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
const text = (u8) => { let s = ''; for (let i = 0; i < u8.length; i += 0x8000) s += String.fromCharCode(...u8.subarray(i, i + 0x8000)); return btoa(s); };
const archive = {};
for (const [name, b64] of Object.entries(files)) archive[name] = bytes(b64);
vellmarch.runGame(['--archive', '/run'], {input: bytes(input), keepOutput: true, lang: 'C', archive: {dir: '/run', files: archive}})
  .then((g) => {
    const total = g.page.output.reduce((n, o) => n + o.length, 0);
    const out = new Uint8Array(total);
    let at = 0;
    for (const o of g.page.output) { out.set(o, at); at += o.length; }
    const left = {};
    for (const name of g.module.FS.readdir('/run')) {
      if (name !== '.' && name !== '..') left[name] = text(g.module.FS.readFile('/run/' + name));
    }
    done({status: g.status, out: text(out), err: g.page.errors, files: left});
  }, (e) => done({error: String(e && e.stack || e)}));
"""


def parse_result(data):
    """The status, standard error and archive files of a .result file."""
    def line(at):
        end = data.index(b"\n", at)
        return data[at:end].decode(), end + 1

    status, at = line(0)
    err_head, at = line(at)
    n = int(err_head.split()[1])
    err = data[at:at + n]
    at += n + 1
    files = {}
    while at < len(data):
        head, at = line(at)
        name, size = head.rsplit(" ", 1)
        files[name] = data[at:at + int(size)]
        at += int(size) + 1
    return int(status.split()[1]), err, files


class GoldenRuns(webpage.BrowserCase):
    @classmethod
    def setUpClass(cls):
        tool = os.environ.get("VELLMARCH_WEB_RUNS_TOOL") or shutil.which("web_golden_runs")
        default = webpage.ROOT / "build" / "tests" / "web_golden_runs"
        if not tool and default.exists():
            tool = str(default)
        if not tool:
            raise unittest.SkipTest("no web_golden_runs (a native build's tests)")
        cls.runs = pathlib.Path(tempfile.mkdtemp(prefix="vellmarch-runs-"))
        subprocess.run([tool, str(cls.runs)], check=True)
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.runs, ignore_errors=True)

    def test_every_run_ends_as_on_the_terminal(self):
        self.driver.get(self.server.url + "?idle")
        names = sorted(p.name for p in self.runs.iterdir())
        self.assertGreater(len(names), 0)
        for name in names:
            with self.subTest(run=name):
                run = self.runs / name
                files = {p.name: base64.b64encode(p.read_bytes()).decode() for p in (run / "archive").iterdir()}
                got = self.driver.execute_async_script(
                    RUN, base64.b64encode((run / "input").read_bytes()).decode(), files)
                self.assertNotIn("error", got, got.get("error"))
                out = base64.b64decode(got["out"])
                want_out = (EXPECTED / f"{name}.out").read_bytes()
                self.assertTrue(out == want_out, first_difference(out, want_out))
                status, err, want_files = parse_result((EXPECTED / f"{name}.result").read_bytes())
                self.assertEqual(got["status"], status)
                self.assertEqual(got["err"].encode(), err)
                self.assertEqual({k: base64.b64decode(v) for k, v in got["files"].items()}, want_files)
                want_screen = json.loads((run / "screen.json").read_text(encoding="utf-8"))
                shown = webpage.grid(self.driver)
                for row, (want, have) in enumerate(zip(want_screen, shown)):
                    self.assertEqual(have[0].rstrip(" "), want[0].rstrip(" "), f"text of row {row}")
                    self.assertEqual(have[1], want[1], f"colours of row {row}")


def first_difference(got, want):
    i = 0
    while i < len(got) and i < len(want) and got[i] == want[i]:
        i += 1
    return f"sizes {len(got)} and {len(want)}, first difference at byte {i}: got {got[i-40:i+40]!r} want {want[i-40:i+40]!r}"


if __name__ == "__main__":
    unittest.main()
