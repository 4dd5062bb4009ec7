#!/usr/bin/env bash
# Makes the Debian package vellmarch_<version>_<arch>.deb from the Release
# build in build/ (CPack; Depends computed by dpkg-shlibdeps) and checks its
# contents, the game's hardening, and lintian: an error or a warning of
# lintian fails it. Prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh vellmarch
(cd build && cpack -G DEB)
version="$(build/vellmarch --version | cut -d' ' -f2)"
deb="build/vellmarch_${version}_$(dpkg --print-architecture).deb"
bash tests/checks/check-package.sh --require-lintian "$deb"
echo "package.sh: $deb"
