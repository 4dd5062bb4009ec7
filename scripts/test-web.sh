#!/usr/bin/env bash
# The browser game's tests: installs what they need (install-deps.sh
# --web), makes the site (build-web.sh) and the native tool that writes out
# the recorded runs (web_golden_runs of build/), then runs tests/web in a
# headless Chromium against the site served from 127.0.0.1. A browser test
# run that fails is run once more before it counts, so that a browser that
# stalled once on a busy machine does not fail CI; one that fails twice does.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test  # the native tools the tests use
bash scripts/install-deps.sh --web
bash scripts/build-web.sh
bash scripts/build.sh vellmarch web_golden_runs page_terminal_tests
build/tests/page_terminal_tests --gtest_brief=1

run() { /usr/bin/python3 tests/web/run_tests.py --runs-tool build/tests/web_golden_runs "$@"; }
status=0
run "$@" || status=$?
if ((status == 77)); then
  echo "test-web: the browser tests could not run here (see above)" >&2
  exit 1
fi
if ((status != 0)); then
  echo "test-web: the browser tests failed; running them once more" >&2
  run "$@"
fi
