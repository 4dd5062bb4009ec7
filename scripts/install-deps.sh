#!/usr/bin/env bash
# Installs from Debian's packages what Vellmarch needs:
#   --play  building and playing: compiler, CMake, Ninja, CLI11, nlohmann/json;
#   --test  that and what the tests, the benchmarks, the formatting check,
#           the package and its checkers, the screenshot, the fuzzers and
#           the second toolchain (clang with libc++) need (the default);
#   --windows  the cross build for Windows and its tests under Wine
#           (scripts/build-windows.sh, scripts/test-windows.sh);
#   --web  the WebAssembly build, its font and its tests in a real browser
#           (scripts/build-web.sh, scripts/test-web.sh).
# Packages already present are left alone, and when nothing is missing
# nothing is fetched. Runs as root, or through sudo otherwise.
set -euo pipefail

play=(g++ cmake ninja-build libcli11-dev nlohmann-json3-dev)
test=(
  libgtest-dev googletest  # unit, end-to-end and recorded-run tests
  libvterm-dev             # the terminal emulator of the end-to-end tests and the screenshot
  mandoc groff-base        # the manual page lint
  dpkg-dev                 # the Debian package: dpkg-shlibdeps, dpkg-deb
  lintian                  # the Debian package's checker
  desktop-file-utils appstream  # the desktop entry's and the AppStream data's validators
  librsvg2-bin             # the icon's PNG sizes from its SVG (scripts/icons.sh)
  libbenchmark-dev         # the benchmarks
  clang-format             # the formatting check
  locales                  # the GBK locale the encoding tests make with localedef
  util-linux               # setpriv: archive tests that play without root's powers
  clang-14 libclang-rt-14-dev llvm-14  # the fuzzers: clang, libFuzzer and the sanitizers, their symbolizer
  clang libc++-dev libc++abi-dev  # the second toolchain: clang with LLVM's C++ library (scripts/test-clang.sh)
)
# The Windows build: MinGW-w64 with the posix thread model (see
# cmake/mingw-w64-x86_64.cmake), the headers of CLI11 and nlohmann/json, GoogleTest's sources, and
# Wine to run what it makes.
windows=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 cmake ninja-build libcli11-dev nlohmann-json3-dev
  googletest
  wine wine64 python3  # python3: the console check (tests/checks/windows-console.py)
)
# The browser build: Emscripten (with its own prebuilt system libraries; the
# link step needs Debian's Node modules), the CJK font the site's subset is
# cut from and the tool that cuts it, and a headless Chromium driven by
# Selenium for the tests.
web=(
  emscripten cmake ninja-build libcli11-dev nlohmann-json3-dev
  fonts-noto-cjk fonttools
  chromium chromium-driver python3 python3-selenium
)

case "${1:---test}" in
  --play) packages=("${play[@]}") ;;
  --test) packages=("${play[@]}" "${test[@]}") ;;
  --windows) packages=("${windows[@]}") ;;
  --web) packages=("${web[@]}") ;;
  *)
    echo "usage: install-deps.sh [--play | --test | --windows | --web]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  echo "install-deps: everything needed is installed."
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
