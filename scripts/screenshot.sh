#!/usr/bin/env bash
# Draws docs/screenshot.svg, the README's picture of the game: runs the
# Release game of build/ on a temporary archive (a name, its colour and the
# heal talent, so nothing is drawn at random) with a short walk that takes
# keys, opens a door and picks up a gem, and turns what a 122 x 61 terminal then shows
# into SVG with build/tools/vellmarch-screenshot (libvterm).
# Usage: screenshot.sh [OUTPUT]   (default docs/screenshot.svg)
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-docs/screenshot.svg}"
bash scripts/build.sh vellmarch vellmarch_screenshot >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/vellmarch-screenshot-XXXXXX")"
trap 'rm -rf "$work"' EXIT
archive="$work/game_archive"
mkdir -p "$archive"
printf '\xd3\xc2\xd5\xdf' >"$archive/system_name.wxov" # 勇者 in GBK
printf '0' >"$archive/system_ks.wxov"                   # the name in blue
printf '0' >"$archive/system_tf.wxov"                   # the heal talent

right=$'\e[C'
down=$'\e[B'
left=$'\e[D'
up=$'\e[A'
repeat() { for ((i = 0; i < $1; ++i)); do printf '%s' "$2"; done; }
# From the start cell (row 1, column 20): east over the key "1" and through
# its door "!", down and back west along row 3, down to row 5 for the keys
# "1", "1" and "2", east to column 43 and up to the defence gem of row 3.
walk="$(repeat 9 "$right")$(repeat 2 "$down")$(repeat 9 "$left")$(repeat 2 "$down")$(repeat 23 "$right")"
walk+="$(repeat 2 "$up")$(repeat 2 "$right")"

printf '%s' "$walk" | HOME="$work" build/vellmarch --archive "$archive" >"$work/run.out"
build/tools/vellmarch-screenshot "$work/run.out" >"$out"
echo "screenshot.sh: wrote $out"
