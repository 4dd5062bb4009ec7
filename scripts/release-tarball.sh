#!/usr/bin/env bash
# Makes the release tarball build/vellmarch-<version>.tar.gz: the sources of
# the commit checked out (HEAD), in one folder vellmarch-<version>/, without
# .git and without anything uncommitted or built; <version> is
# CHANGELOG.md's newest. Compressed with gzip -n: the same commit gives the
# same bytes. With --check, the tarball is then extracted into a temporary
# folder and built and tested there with the README's commands, as a
# packager would start from it. Prints the path of the tarball.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --verify --quiet HEAD >/dev/null 2>&1; then
  echo "release-tarball.sh: this is not a git clone (a tarball is made from a commit)" >&2
  exit 1
fi
version="$(git show HEAD:CHANGELOG.md | sed -n 's/^## \([0-9][0-9.]*\) (.*/\1/p' | sed -n 1p)"
if [ -z "$version" ]; then
  echo "release-tarball.sh: CHANGELOG.md names no version" >&2
  exit 1
fi
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "release-tarball.sh: note: uncommitted changes are not in the tarball (it is HEAD's)" >&2
fi
name="vellmarch-$version"
mkdir -p build
tarball="build/$name.tar.gz"
git archive --format=tar --prefix="$name/" HEAD | gzip -9n >"$tarball"

if [ "${1:-}" = "--check" ]; then
  work="$(mktemp -d "${TMPDIR:-/tmp}/vellmarch-release-XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  tar -xzf "$tarball" -C "$work"
  listed="$(tar -tzf "$tarball")"
  if grep -Eq '^[^/]+/(\.git|build[^/]*)/' <<<"$listed"; then
    echo "FAIL: $tarball holds a .git or build folder" >&2
    exit 1
  fi
  (
    cd "$work/$name"
    bash scripts/install-deps.sh --play && bash scripts/build.sh vellmarch && build/vellmarch --version
    bash scripts/test.sh
  )
  echo "release-tarball.sh: $tarball builds and passes its tests from a clean extraction"
fi
echo "release-tarball.sh: $tarball"
