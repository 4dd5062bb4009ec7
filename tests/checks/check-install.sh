#!/usr/bin/env bash
# Installs a build with `cmake --install` into a temporary DESTDIR under
# several prefixes and checks the tree: every file at its place with its
# mode, nothing else, the installed game runs and links the C++ runtime as
# VELLMARCH_STATIC_RUNTIME asks.
# Usage: check-install.sh BUILD_DIR
set -euo pipefail

build="$1"
root="$(mktemp -d "${TMPDIR:-/tmp}/vellmarch-install-XXXXXX")"
trap 'rm -rf "$root"' EXIT

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
# The desktop files are named after the domain reversed (packaging/Desktop.cmake).
app_id="$(cache_value VELLMARCH_DOMAIN | tr . '\n' | tac | paste -sd .).vellmarch"

# What an install holds, relative to its prefix: path and mode.
expected=(
  "bin/vellmarch 755"
  "share/doc/vellmarch/LICENSE 644"
  "share/doc/vellmarch/README.md 644"
  "share/doc/vellmarch/changelog.gz 644"
  "share/doc/vellmarch/copyright 644"
  "share/man/man6/vellmarch.6.gz 644"
  "share/applications/$app_id.desktop 644"
  "share/metainfo/$app_id.metainfo.xml 644"
  "share/icons/hicolor/scalable/apps/vellmarch.svg 644"
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/vellmarch.png 644")
done
prefixes=(/usr/local /usr /opt/vellmarch)

# The C++ runtime is in the game unless the build links the shared one.
if [ "$(cache_value VELLMARCH_STATIC_RUNTIME)" = ON ] && [ "$(cache_value VELLMARCH_SANITIZE)" != ON ]; then
  runtime="static"
else
  runtime="shared"
fi

failed=0
bad=0  # failures of the prefix being checked
fail() {
  echo "FAIL: $*" >&2
  failed=1
  bad=1
}

for prefix in "${prefixes[@]}"; do
  bad=0
  dest="$root/$(echo "$prefix" | tr / _)"
  if ! DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >"$root/log" 2>&1; then
    cat "$root/log" >&2
    fail "cmake --install --prefix $prefix"
    continue
  fi
  top="$dest$prefix"
  found="$(cd "$top" && find . -type f -printf '%P %m\n' | sort)"
  wanted="$(printf '%s\n' "${expected[@]}" | sort)"
  if [ "$found" != "$wanted" ]; then
    fail "prefix $prefix: the install tree differs (- wanted, + found):"
    diff <(echo "$wanted") <(echo "$found") | grep '^[<>]' | sed 's/^</-/; s/^>/+/' >&2 || true
    continue
  fi

  version="$("$top/bin/vellmarch" --version)" || fail "prefix $prefix: the installed game does not run --version"
  [[ "$version" =~ ^vellmarch\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "prefix $prefix: --version printed '$version'"
  "$top/bin/vellmarch" --help | grep -q 'see vellmarch(6)' || fail "prefix $prefix: --help does not point to vellmarch(6)"
  grep -q "^\.TH VELLMARCH 6 .* \"$version\"" <(zcat "$top/share/man/man6/vellmarch.6.gz") ||
    fail "prefix $prefix: the manual page is not that of $version"
  [[ "$(zcat "$top/share/doc/vellmarch/changelog.gz")" == "vellmarch (${version#vellmarch }) "* ]] ||
    fail "prefix $prefix: the changelog's newest entry is not $version"
  if readelf -d "$top/bin/vellmarch" | grep -q 'NEEDED.*libstdc++'; then linked="shared"; else linked="static"; fi
  [ "$linked" = "$runtime" ] || fail "prefix $prefix: the game links the $linked C++ runtime, the build asks for $runtime"
  grep -q '^Copyright (c) 2026 The Vellmarch authors$' "$top/share/doc/vellmarch/LICENSE" ||
    fail "prefix $prefix: LICENSE names no copyright holder"
  grep -q '^License: Expat$' "$top/share/doc/vellmarch/copyright" ||
    fail "prefix $prefix: copyright states no licence"
  if [ "$bad" -eq 0 ]; then
    echo "ok: prefix $prefix: ${#expected[@]} files at their places, $version runs, $runtime C++ runtime"
  fi
done
exit "$failed"
