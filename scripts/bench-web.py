"""The browser game's figures, in headless Chromium against the site served
from 127.0.0.1 (scripts/bench-web.sh): the bytes a first visit transfers
(gzip), the time from navigation to the first complete screen (when the
game first waits for a key with its screen laid out, and the frame painted
after it), keys per second through the game in the page beside the native
game's on the same input, and the bytes of page updates per step. Not a
test: it prints.

Keys per second: each run is a whole game, a new instance of the module as
each native run is a new process; as in the page a player uses, the module
is compiled before the game starts (the page compiles it while it loads).
Page and native runs take turns, and each figure is the median of its runs,
so that a neighbour's load on a shared machine moves both alike."""

import argparse
import gzip
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import webpage  # noqa: E402

CODE = ("vellmarch.js", "vellmarch.wasm")


def gzip_size(path):
    return len(gzip.compress(path.read_bytes(), 9))


# A walk back and forth on the first row: every key a step, nothing saved;
# the archive names no talent, so that none is drawn (a poisonous one would
# end the walk early).
def walk(steps):
    return b"\x1b[C\x1b[D" * (steps // 2)


RUN = """
const [steps, done] = arguments;
const input = new Uint8Array(steps * 3);
for (let i = 0; i < steps; ++i) input.set(i % 2 ? [27, 91, 68] : [27, 91, 67], i * 3);
const start = performance.now();
const archive = {dir: '/bench', files: {'system_tf.wxov': new TextEncoder().encode('0')}};
vellmarch.runGame(['--archive', '/bench'], {input, lang: 'C', archive}).then((g) => {
  done({ms: performance.now() - start, bytes: g.page.bytesOut, cells: g.page.cellUpdates, status: g.status});
});
"""


MARK = "const m = performance.getEntriesByName(arguments[0])[0]; return m ? m.startTime : null;"


def native_rate(native, steps):
    with tempfile.TemporaryDirectory() as tmp:
        (pathlib.Path(tmp) / "system_tf.wxov").write_bytes(b"0")
        started = time.perf_counter()
        subprocess.run([native, "--archive", tmp], input=walk(steps), stdout=subprocess.DEVNULL,
                       env={"LANG": "C", "PATH": "/usr/bin:/bin"}, check=True)
        return steps / (time.perf_counter() - started)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--native", default=str(ROOT / "build" / "vellmarch"))
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--steps", type=int, default=20000)
    args = parser.parse_args()
    why = webpage.missing()
    if why:
        print(f"bench-web: skipped: {why}")
        return 0
    site = webpage.SITE
    code = sum(gzip_size(site / f) for f in CODE)
    everything = sum(gzip_size(p) for p in site.iterdir() if p.is_file() and p.name not in ("font-licence.txt",))
    print(f"First visit, gzip: game code (wasm + JS) {code / 1000:.0f} KB; everything with the font {everything / 1000:.0f} KB")

    server = webpage.Server()
    profile = tempfile.mkdtemp(prefix="vellmarch-bench-")
    driver = webpage.browser(profile)
    try:
        screens, paints = [], []
        for _ in range(args.runs):
            driver.get(server.url)
            screens.append(webpage.wait_for(driver, lambda d: d.execute_script(MARK, "vellmarch-first-screen"),
                                            "the first screen"))
            paints.append(webpage.wait_for(driver, lambda d: d.execute_script(MARK, "vellmarch-first-paint"),
                                           "the first screen painted"))
        print(f"Navigation to the first complete screen: median {statistics.median(screens):.0f} ms "
              f"(of {args.runs}: {', '.join(f'{t:.0f}' for t in screens)}); "
              f"painted: median {statistics.median(paints):.0f} ms")

        driver.get(server.url + "?idle")
        driver.execute_async_script(RUN, 2)  # the module compiled, as the page does while it loads
        page_rates, native_rates = [], []
        for _ in range(args.runs):
            page = driver.execute_async_script(RUN, args.steps)
            page_rates.append(args.steps / (page["ms"] / 1000))
            native_rates.append(native_rate(args.native, args.steps))
        page_rate, native_rate_ = statistics.median(page_rates), statistics.median(native_rates)
        print(f"Keys per second, {args.steps} steps through the whole game (median of {args.runs} games each): "
              f"page {page_rate:,.0f}, native {native_rate_:,.0f} (page/native {page_rate / native_rate_:.2f}; "
              f"page {min(page_rates):,.0f} to {max(page_rates):,.0f}, "
              f"native {min(native_rates):,.0f} to {max(native_rates):,.0f})")
        print(f"Page updates per step: {page['cells'] / args.steps:.2f} cells, "
              f"{page['cells'] * 12 / args.steps:.1f} bytes handed to the page "
              f"({page['bytes'] / args.steps:.1f} bytes of terminal output)")
    finally:
        driver.quit()
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
