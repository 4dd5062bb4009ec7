"""Runs the browser tests (test_*.py here) against the site of
scripts/build-web.sh in a headless Chromium. Exits 77, which ctest and
scripts/test-web.sh take as skipped, when the site, Chromium, its driver or
Selenium is missing.

Usage: run_tests.py [--runs-tool PATH] [--site DIR] [unittest arguments]"""

import argparse
import os
import pathlib
import sys
import unittest

HERE = pathlib.Path(__file__).resolve().parent


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs-tool", help="web_golden_runs of a native build (the recorded runs)")
    parser.add_argument("--site", help="the site (default build-web/site)")
    args, rest = parser.parse_known_args()
    if args.runs_tool:
        os.environ["VELLMARCH_WEB_RUNS_TOOL"] = args.runs_tool
    if args.site:
        os.environ["VELLMARCH_WEB_SITE"] = args.site
    sys.path.insert(0, str(HERE))
    import webpage

    why = webpage.missing()
    if why:
        print(f"web tests skipped: {why}")
        return 77
    suite = unittest.defaultTestLoader.discover(str(HERE), pattern="test_*.py", top_level_dir=str(HERE))
    if rest:
        suite = unittest.defaultTestLoader.loadTestsFromNames(rest)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
