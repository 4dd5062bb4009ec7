#!/usr/bin/env bash
# Checks the Debian package: its name, its control fields, its files at
# their paths with their modes, and that the game taken out of it runs.
# Usage: check-package.sh DEB
#        check-package.sh --build BUILD_DIR   (makes the package of that
#                                               build with cpack first)
# Exits 77 (skipped) when dpkg-deb or, to make one, dpkg-shlibdeps is missing.
set -euo pipefail

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package check skipped: $tool is not installed (Debian package dpkg-dev;" \
      "bash scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/vellmarch-package-XXXXXX")"
trap 'rm -rf "$work"' EXIT

if [ "${1:-}" = "--build" ]; then
  if ! cpack --config "$2/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
  fi
  debs=("$work"/out/*.deb)
  deb="${debs[0]}"
else
  deb="$1"
fi

failed=0
fail() {
  echo "FAIL: $*" >&2
  failed=1
}

field() { dpkg-deb -f "$deb" "$1"; }
version="$(field Version)"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "vellmarch_${version}_${arch}.deb" ] || fail "package file named $(basename "$deb")"

# Control fields: name, exact value or a pattern the value must match.
fields=(
  "Package = vellmarch"
  "Architecture = $arch"
  "Section = games"
  "Priority = optional"
  "Maintainer = The Vellmarch authors"
  "Version ~ ^[0-9]+\.[0-9]+\.[0-9]+$"
  "Depends ~ (^|, )libc6 \(>= [0-9.]+\)"
  "Description ~ ^maze and role-playing game for the text terminal"
)
for entry in "${fields[@]}"; do
  name="${entry%% *}"
  rest="${entry#* }"
  op="${rest%% *}"
  want="${rest#* }"
  value="$(field "$name")"
  if [ "$op" = "=" ]; then
    [ "$value" = "$want" ] || fail "$name is '$value', not '$want'"
  else
    [[ "$value" =~ $want ]] || fail "$name '$value' does not match $want"
  fi
done
description="$(field Description)"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description has no paragraph under its summary"
grep -q 'MIT licence' <<<"$description" || fail "Description does not state the licence"

# Files: path in the package and mode.
files=(
  "./usr/bin/vellmarch -rwxr-xr-x"
  "./usr/share/doc/vellmarch/LICENSE -rw-r--r--"
  "./usr/share/doc/vellmarch/README.md -rw-r--r--"
  "./usr/share/doc/vellmarch/copyright -rw-r--r--"
  "./usr/share/man/man6/vellmarch.6 -rw-r--r--"
)
listing="$(dpkg-deb -c "$deb")"
for entry in "${files[@]}"; do
  path="${entry% *}"
  mode="${entry#* }"
  line="$(awk -v p="$path" '$6 == p' <<<"$listing")"
  if [ -z "$line" ]; then
    fail "$path is not in the package"
  elif [[ "$line" != "$mode root/root "* ]]; then
    fail "$path is not $mode root/root: $line"
  fi
done
others="$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | grep -vxF -f <(printf '%s\n' "${files[@]%% *}") || true)"
[ -z "$others" ] || fail "files the package should not hold: $others"

dpkg-deb -x "$deb" "$work/root"
shown="$("$work/root/usr/bin/vellmarch" --version 2>&1)" || fail "the packaged game does not run --version: $shown"
[ "$shown" = "vellmarch $version" ] || fail "the packaged game says '$shown', the package $version"
grep -q '^License: Expat$' "$work/root/usr/share/doc/vellmarch/copyright" || fail "copyright states no licence"

if [ "$failed" -eq 0 ]; then
  echo "ok: $(basename "$deb"): ${#fields[@]} control fields, ${#files[@]} files, the game runs ($shown)"
fi
exit "$failed"
