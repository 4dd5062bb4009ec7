#!/usr/bin/env bash
# Makes the PNG sizes of the icon (packaging/icons/vellmarch-<size>.png)
# from its SVG with rsvg-convert (Debian package librsvg2-bin). Run after a
# change to the SVG, and commit the PNGs: the build installs them as they
# are, so that building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" vellmarch.svg --output "vellmarch-$size.png"
done
echo "icons.sh: $(ls vellmarch-*.png | tr '\n' ' ')"
