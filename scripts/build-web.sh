#!/usr/bin/env bash
# Builds the browser game with Debian's Emscripten (scripts/install-deps.sh
# --web) and makes the static site in build-web/site/: the page, its
# script and style, the game's module (vellmarch.js, vellmarch.wasm), the
# font cut to the game's own characters and its licence. Any static web
# server serves the folder (scripts/serve-web.sh for a local game).
set -euo pipefail
cd "$(dirname "$0")/.."

# Emscripten's link step runs Node with Debian's own Node modules (acorn).
export NODE_PATH=/usr/share/nodejs

generator=()
if [ ! -f build-web/CMakeCache.txt ]; then
  generator=(-G Ninja)
fi
# Built for speed (-O2), the libraries that run once a game for size
# (cmake/Web.cmake): the page downloads it at the first visit.
emcmake cmake -S . -B build-web "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  -DBUILD_TESTING=OFF -DVELLMARCH_BENCH=OFF -DVELLMARCH_STATIC_RUNTIME=OFF \
  "-DVELLMARCH_HOST_HEADER_DIRS=/usr/include/CLI;/usr/include/nlohmann" >/dev/null
cmake --build build-web --target vellmarch

site=build-web/site
rm -rf "$site.new"
mkdir -p "$site.new"
cp web/* "$site.new/"
cp build-web/vellmarch.js build-web/vellmarch.wasm "$site.new/"
bash scripts/web-font.sh "$site.new"
# The service worker's cache is named after what it serves, so that a new
# site replaces the cached one at the next visit.
version=$(cat "$site.new"/* | sha256sum | cut -c1-16)
sed -i "s/@SITE_VERSION@/$version/" "$site.new/sw.js"
rm -rf "$site"
mv "$site.new" "$site"
echo "build-web: the site is in $site ($(du -sk "$site" | cut -f1) KB)"
