#!/usr/bin/env bash
# Cross-builds Vellmarch for 64-bit Windows with MinGW-w64 into
# build-windows/ (Release): build-windows/vellmarch.exe, and the Windows unit
# tests when GoogleTest's sources are installed. Builds the given targets, or
# all of them. Needs `bash scripts/install-deps.sh --windows` once.
set -euo pipefail
cd "$(dirname "$0")/.."

first=()
# The generator and the toolchain are chosen once, when build-windows/ is
# made; an existing one keeps them.
if [ ! -f build-windows/CMakeCache.txt ]; then
  first=(-G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake)
fi
cmake -S . -B build-windows "${first[@]}" -DCMAKE_BUILD_TYPE=Release -DVELLMARCH_BENCH=OFF
if (($# > 0)); then
  cmake --build build-windows --target "$@"
else
  cmake --build build-windows
fi
