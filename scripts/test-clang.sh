#!/usr/bin/env bash
# The second toolchain: the game and its unit tests built with clang and
# LLVM's C++ library, libc++ (as macOS and the BSDs build it), warnings as
# errors, in build-clang/; GoogleTest is built there too, from Debian's
# sources, as libgtest-dev is built against libstdc++. pipe2 is left out
# (VELLMARCH_HAVE_PIPE2=OFF), so that what stands in for it where a system
# lacks it is built and tested. Then the unit tests run, and the game
# starts. (CMake links with the compile flags, -stdlib=libc++ included.)
# Installs the Debian packages that are missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

bash scripts/install-deps.sh --test

generator=()
if [ ! -f build-clang/CMakeCache.txt ]; then
  generator=(-G Ninja)
fi
cmake -S . -B build-clang "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DVELLMARCH_BENCH=OFF -DVELLMARCH_STATIC_RUNTIME=OFF \
  -DVELLMARCH_HAVE_PIPE2=OFF -DVELLMARCH_GTEST_SOURCES=/usr/src/googletest
cmake --build build-clang --target vellmarch unit_tests

# The game links libc++, not libstdc++, and runs.
needed="$(readelf -d build-clang/vellmarch | grep NEEDED)"
if ! grep -q 'libc++\.so' <<<"$needed"; then
  echo "FAIL: build-clang/vellmarch does not link libc++" >&2
  exit 1
fi
if grep -q 'libstdc++' <<<"$needed"; then
  echo "FAIL: build-clang/vellmarch links libstdc++" >&2
  exit 1
fi
build-clang/vellmarch --version
build-clang/tests/unit_tests --gtest_brief=1
echo "test-clang.sh: clang and libc++ took $((SECONDS - start)) s"
