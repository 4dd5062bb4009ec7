#!/usr/bin/env bash
# Cuts the site's font out of Debian's Noto Sans Mono CJK SC (fonts-noto-cjk)
# with fonttools: printable ASCII and every other character the game's
# sources hold (its texts, the map, the messages), as WOFF, with the font's
# licence beside it. Other characters (a player's name) fall back to the
# system's fonts. Usage: web-font.sh SITE_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
site="$1"
collection=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
# The collection's fonts in order: Sans JP KR SC TC HK, then Mono JP KR SC ...
mono_sc=7

chars=$(mktemp)
trap 'rm -f "$chars"' EXIT
/usr/bin/python3 - "$chars" src <<'PY'
import pathlib, sys
seen = {chr(c) for c in range(0x20, 0x7F)}
for path in sorted(pathlib.Path(sys.argv[2]).rglob("*")):
    if path.suffix in (".cpp", ".h"):
        seen.update(c for c in path.read_text(encoding="utf-8") if ord(c) > 0x7F)
pathlib.Path(sys.argv[1]).write_text("".join(sorted(seen)), encoding="utf-8")
PY
/usr/bin/python3 -m fontTools.subset "$collection" --font-number=$mono_sc --text-file="$chars" \
  --flavor=woff --layout-features='' --no-hinting --desubroutinize \
  --output-file="$site/vellmarch-cjk.woff"
gzip -dc /usr/share/doc/fonts-noto-cjk/copyright.gz 2>/dev/null >"$site/font-licence.txt" ||
  cp /usr/share/doc/fonts-noto-cjk/copyright "$site/font-licence.txt"
