#!/usr/bin/env bash
# Checks what a desktop reads of the game, as a build made it: the desktop
# entry with desktop-file-validate (desktop-file-utils), the AppStream data
# with appstreamcli validate (appstream), which must find no error and no
# warning, and the AppStream data's newest release is the build's version.
# Each validator that is missing is skipped with a message; with neither,
# the check is skipped (exit 77).
# Usage: check-desktop.sh BUILD_DIR
set -euo pipefail

build="$1"
desktop=("$build"/desktop/*.desktop)
metainfo=("$build"/desktop/*.metainfo.xml)
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

failed=0
ran=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

if command -v desktop-file-validate >/dev/null 2>&1; then
  ran=1
  out="$(desktop-file-validate "${desktop[@]}" 2>&1)" || fail "desktop-file-validate failed"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  echo "desktop-file-validate is not installed (Debian package desktop-file-utils): the desktop entry is not checked"
fi

if command -v appstreamcli >/dev/null 2>&1; then
  ran=1
  # Infos and pedantic hints are shown; an error or a warning fails.
  appstreamcli validate --no-net --pedantic "${metainfo[@]}" || fail "appstreamcli validate found errors or warnings"
  newest="$(grep -m 1 -o '<release version="[^"]*"' "${metainfo[@]}" | cut -d'"' -f2)"
  [ "$newest" = "$version" ] || fail "the AppStream data's newest release is '$newest', the build's version $version"
else
  echo "appstreamcli is not installed (Debian package appstream): the AppStream data is not checked"
fi

if [ "$ran" -eq 0 ]; then
  exit 77
fi
if [ "$failed" -eq 0 ]; then
  echo "ok: $(basename "${desktop[0]}") and $(basename "${metainfo[0]}") validate; newest release $version"
fi
exit "$failed"
