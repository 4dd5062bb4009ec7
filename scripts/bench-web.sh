#!/usr/bin/env bash
# The browser game's figures of the README's Performance table, in headless
# Chromium (scripts/bench-web.py): first-visit bytes, first complete screen,
# keys per second beside the native game's, page updates per step. Needs
# the site (scripts/build-web.sh) and the native game; says so and does
# nothing without the site or the browser. Arguments go to bench-web.py.
set -euo pipefail
cd "$(dirname "$0")/.."
/usr/bin/python3 scripts/bench-web.py "$@"
