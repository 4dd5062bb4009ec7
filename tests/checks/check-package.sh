#!/usr/bin/env bash
# Checks the Debian package: its name, its control fields, its files at
# their paths with their modes, the hardening of the game, that the game
# taken out of it runs, and, when lintian is installed, that lintian finds
# no error and no warning (--require-lintian: lintian must be there).
# Usage: check-package.sh [--require-lintian] DEB
#        check-package.sh [--require-lintian] --build BUILD_DIR
#                                  (makes the package of that build with cpack first)
# Exits 77 (skipped) when dpkg-deb or, to make one, dpkg-shlibdeps is missing.
set -euo pipefail

for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "package check skipped: $tool is not installed (Debian package dpkg-dev;" \
      "bash scripts/install-deps.sh --test installs it)"
    exit 77
  fi
done

require_lintian=0
if [ "${1:-}" = "--require-lintian" ]; then
  require_lintian=1
  shift
fi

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
  "Maintainer ~ ^The Vellmarch authors <[^ ]+@[^ ]+>$"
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
listing="$(dpkg-deb -c "$deb")"
desktop="$(awk '$6 ~ /^\.\/usr\/share\/applications\/.*\.desktop$/ {print $6}' <<<"$listing")"
app_id="$(basename "${desktop:-none.desktop}" .desktop)"
files=(
  "./usr/games/vellmarch -rwxr-xr-x"
  "./usr/share/doc/vellmarch/README.md -rw-r--r--"
  "./usr/share/doc/vellmarch/changelog.gz -rw-r--r--"
  "./usr/share/doc/vellmarch/copyright -rw-r--r--"
  "./usr/share/man/man6/vellmarch.6.gz -rw-r--r--"
  "./usr/share/applications/$app_id.desktop -rw-r--r--"
  "./usr/share/metainfo/$app_id.metainfo.xml -rw-r--r--"
  "./usr/share/icons/hicolor/scalable/apps/vellmarch.svg -rw-r--r--"
)
for size in 16 32 48 64 128 256; do
  files+=("./usr/share/icons/hicolor/${size}x${size}/apps/vellmarch.png -rw-r--r--")
done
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
game="$work/root/usr/games/vellmarch"
shown="$("$game" --version 2>&1)" || fail "the packaged game does not run --version: $shown"
[ "$shown" = "vellmarch $version" ] || fail "the packaged game says '$shown', the package $version"
# The licence is in copyright, as Debian wants it, not in a file of its own.
grep -q '^License: Expat$' "$work/root/usr/share/doc/vellmarch/copyright" || fail "copyright states no licence"
[[ "$(zcat "$work/root/usr/share/doc/vellmarch/changelog.gz")" == "vellmarch ($version) "* ]] ||
  fail "the changelog's newest entry is not $version"

# The hardening Debian asks of a program (cmake/Hardening.cmake), as the
# ELF file shows it; and none of the compilers' .comment.
elf="$(readelf -W -h -l -d -S -s "$game" 2>/dev/null || true)"
hardening=(
  "a position-independent executable|Type: +DYN "
  "read-only relocations|GNU_RELRO"
  "bind-now (full RELRO)|FLAGS_1.* NOW"
  "fortified library calls|__[a-z0-9_]+_chk"
  "a stack protector|__stack_chk_fail"
)
for entry in "${hardening[@]}"; do
  grep -Eq "${entry#*|}" <<<"$elf" || fail "the game lacks ${entry%%|*}"
done
! grep -Eq '\] \.comment ' <<<"$elf" || fail "the game keeps a .comment section"

if command -v lintian >/dev/null 2>&1; then
  # An error or a warning fails the check; the notes below them (info,
  # pedantic, experimental) are shown.
  status=0
  lintian --fail-on error,warning --pedantic --display-info --display-experimental "$deb" \
    >"$work/lintian" 2>"$work/lintian.err" || status=$?
  if grep -Eq '^[EW]: ' "$work/lintian"; then
    fail "lintian: $(grep -E '^[EW]: ' "$work/lintian")"
  elif [ "$status" -ne 0 ]; then
    fail "lintian could not check the package (status $status): $(cat "$work/lintian" "$work/lintian.err")"
  fi
  notes="$(grep -Ec '^[IPX]: ' "$work/lintian" || true)"
  grep -E '^[IPX]: ' "$work/lintian" || true
  lintian_note="lintian: no error, no warning, $notes notes"
elif [ "$require_lintian" -eq 1 ]; then
  fail "lintian is not installed (bash scripts/install-deps.sh --test installs it)"
else
  lintian_note="lintian not installed, not run"
fi

if [ "$failed" -eq 0 ]; then
  echo "ok: $(basename "$deb"): ${#fields[@]} control fields, ${#files[@]} files, hardened, the game runs ($shown); $lintian_note"
fi
exit "$failed"
