#!/usr/bin/env bash
# Builds Vellmarch and runs every test: the unit tests, the end-to-end tests
# (build/vellmarch run with scripted input, its output replayed in the
# libvterm terminal emulator), the recorded runs, the manual page lint, the
# install tree and the Debian package. Installs the Debian packages that
# are missing first; with them in place it needs no network.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --test
bash scripts/build.sh
# Side by side on every core; tests that share something hold a
# RESOURCE_LOCK on it (tests/CMakeLists.txt).
ctest --test-dir build --output-on-failure --timeout 300 -j "$(nproc)"
