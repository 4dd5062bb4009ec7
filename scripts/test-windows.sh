#!/usr/bin/env bash
# The Windows game, cross-built here and run under Wine:
#   1. the cross build (scripts/build-windows.sh) and its imports: no DLL
#      beyond those Windows ships;
#   2. the Windows unit tests (build-windows/, under Wine through ctest);
#   3. the end-to-end tests and the recorded runs of the POSIX build's test
#      programs, with vellmarch.exe under Wine as the game they run
#      (VELLMARCH_TEST_WRAPPER, VELLMARCH_TEST_BINARY; see
#      tests/support/GameRunner.h). The recorded runs hold the Windows game to
#      the same expected bytes as the POSIX one: its output and archive match
#      the POSIX build's byte for byte; and both games side by side on runs
#      with no kept bytes (GBK output, fresh random scripts, vi keys;
#      tests/golden/builds_agree_test.cpp);
#   4. a first start with no archive named saves in the roaming application
#      data, %APPDATA%\Vellmarch\game_archive;
#   5. the game on a Wine console: keys as input records, and the window
#      sized to 122 x 61 at start and given its old size back at every end
#      (tests/checks/windows-console.py);
#   6. the ZIP package (scripts/package-windows.sh).
# Installs the Debian packages that are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

bash scripts/install-deps.sh --windows
bash scripts/install-deps.sh --test

echo "== Windows: cross build"
bash scripts/build-windows.sh
exe="$PWD/build-windows/vellmarch.exe"

echo "== Windows: the DLLs vellmarch.exe imports"
# Windows' own: the kernel, the C runtime every Windows has, and the shell's
# known folders.
allowed='^(KERNEL32|msvcrt|SHELL32|ole32)\.dll$'
dlls="$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')"
echo "$dlls"
if grep -Eqv "$allowed" <<<"$dlls"; then
  echo "FAIL: vellmarch.exe needs a DLL that Windows does not ship:" $(grep -Ev "$allowed" <<<"$dlls") >&2
  exit 1
fi

source scripts/wine-env.sh
trap stop_wine EXIT
start_wine

echo "== Windows: unit tests under Wine"
ctest --test-dir build-windows --output-on-failure --timeout 600

echo "== Windows: end-to-end tests and recorded runs of vellmarch.exe under Wine"
bash scripts/build.sh e2e_tests golden_tests builds_agree_tests
VELLMARCH_TEST_WRAPPER="$WINE_LOADER" VELLMARCH_TEST_BINARY="$exe" \
  ctest --test-dir build -L 'e2e|golden' -j "$(nproc)" --output-on-failure --timeout 300

echo "== Windows: the default archive, in the roaming application data"
# Wine's user folders are those of the prefix; a first start there with no
# --archive and no VELLMARCH_ARCHIVE saves its talent draw in
# %APPDATA%\Vellmarch\game_archive.
roaming="$(find "$WINEPREFIX/drive_c/users" -mindepth 3 -maxdepth 3 -path '*/AppData/Roaming' -not -path '*/Public/*' | head -n 1)"
if [ -z "$roaming" ]; then
  echo "FAIL: the Wine prefix has no user's AppData/Roaming" >&2
  exit 1
fi
rm -rf "$roaming/Vellmarch"
env -u VELLMARCH_ARCHIVE "$WINE_LOADER" "$exe" </dev/null >/dev/null
if [ ! -s "$roaming/Vellmarch/game_archive/system_tf.wxov" ]; then
  echo "FAIL: a first start left no talent in $roaming/Vellmarch/game_archive" >&2
  exit 1
fi
rm -rf "$roaming/Vellmarch"

echo "== Windows: the game on a console (Wine's, on a pseudo-terminal)"
python3 tests/checks/windows-console.py "$WINE_LOADER" "$exe" "$PWD/build-windows/tests/windows/console_size_probe.exe" \
  "$PWD/build-windows/tests/windows/console_mouse_probe.exe"

echo "== Windows: package"
bash scripts/package-windows.sh

echo "test-windows.sh: the Windows part took $((SECONDS - start)) s"
