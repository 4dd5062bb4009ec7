#!/usr/bin/env bash
# Makes the Windows package build-windows/vellmarch-<version>-win64.zip from
# the cross build (CPack's ZIP generator) and checks it: one folder holding
# exactly vellmarch.exe, README.md and LICENSE, and the game taken out of it
# runs under Wine. Prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-windows.sh vellmarch
(cd build-windows && cpack -G ZIP >/dev/null)
# The version the build took from CHANGELOG.md.
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)"
name="vellmarch-${version}-win64"
zip="build-windows/${name}.zip"
[ -f "$zip" ] || {
  echo "FAIL: $zip was not made" >&2
  exit 1
}

source scripts/wine-env.sh
work="$(mktemp -d "${TMPDIR:-/tmp}/vellmarch-zip-XXXXXX")"
trap 'stop_wine; rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$OLDPWD/$zip")
got="$(cd "$work" && find . -type f | sort | tr '\n' ' ')"
want="./$name/LICENSE ./$name/README.md ./$name/vellmarch.exe "
if [ "$got" != "$want" ]; then
  echo "FAIL: $zip holds: $got; expected: $want" >&2
  exit 1
fi
cmp "$work/$name/README.md" README.md
cmp "$work/$name/LICENSE" LICENSE

start_wine
out="$("$WINE_LOADER" "$work/$name/vellmarch.exe" --version)"
if [ "$out" != "vellmarch $version" ]; then
  echo "FAIL: the packaged game says '$out', expected 'vellmarch $version'" >&2
  exit 1
fi
echo "package-windows.sh: $zip"
