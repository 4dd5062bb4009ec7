#!/usr/bin/env bash
# Runs scripts/check-includes.sh over small source trees made in a temporary
# directory and fails unless it passes the clean one and reports exactly the
# offending lines of the others.
#
# Usage: check_includes_test.sh CHECKER CASE
#   CASE: clean, os_header, upward_include or usage
set -euo pipefail

checker="$1"
case_name="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
src="$root/src"
problems=0

# file PATH LINE...: writes the lines into src/PATH.
file() {
  local path="$src/$1"
  shift
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}

# expect STATUS ARGS... [-- OFFENCE...]: runs the checker with ARGS and wants
# STATUS and, on standard error, one line per OFFENCE (a "file:line" or a
# folder) and no other offence.
expect() {
  local want="$1"
  shift
  local args=()
  while (($# > 0)) && [ "$1" != -- ]; do
    args+=("$1")
    shift
  done
  (($# > 0)) && shift
  local status=0
  bash "$checker" "${args[@]}" >"$root/out" 2>"$root/err" || status=$?
  if [ "$status" -ne "$want" ]; then
    echo "FAIL: check-includes ${args[*]} ended with $status, not $want" >&2
    cat "$root/err" >&2
    problems=$((problems + 1))
  fi
  local reported
  reported="$(grep -c -e '^check-includes: .*:[0-9][0-9]*: ' -e 'is not in the order of folders' "$root/err" || true)"
  if [ "$reported" -ne $# ]; then
    echo "FAIL: check-includes ${args[*]} reported $reported offences, not $#" >&2
    cat "$root/err" >&2
    problems=$((problems + 1))
  fi
  local offence
  for offence in "$@"; do
    if ! grep -qF "check-includes: $offence" "$root/err"; then
      echo "FAIL: check-includes ${args[*]} did not report $offence" >&2
      problems=$((problems + 1))
    fi
  done
}

# Every folder of the order, each including only downward, with system and
# library headers where they are allowed.
clean_tree() {
  file app/Main.cpp '#include <CLI/CLI.hpp>' '#include <string>' '#include "dialogs/Dialog.h"' \
    '#include "platform/Files.h"'
  file dialogs/Dialog.h '#pragma once' '#include "rules/Rule.h"' '#include "dialogs/Other.h"'
  file dialogs/Other.h '#pragma once'
  file rules/Rule.h '#pragma once' '#include "screens/Screen.h"' '#include "game/Game.h"'
  file screens/Screen.h '#pragma once' '#include "archive/Archive.h"'
  file archive/Archive.h '#pragma once' '#include <filesystem>' '#include <cerrno>' '#include "game/Game.h"'
  file game/Game.h '#pragma once' '#include <cstdio>' '#include <csetjmp>' '#include "console/Console.h"'
  file console/Console.h '#pragma once' '#include "Local.h"' '#include "platform/Terminal.h"' \
    '#include "text/Gbk.h"' '// #include <unistd.h> went to platform/'
  file text/Gbk.h '#pragma once' '#include <string>' '#include "platform/CodePage.h"'
  file console/Local.h '#pragma once'
  file platform/Terminal.h '#pragma once' '#include <optional>'
  file platform/posix/Terminal.cpp '#include <sys/ioctl.h>' '#include <termios.h>' '#include <unistd.h>' \
    '#include "platform/Terminal.h"' '#include "platform/posix/Settings.h"'
  file platform/posix/Settings.h '#pragma once' '#include <csignal>'
  file platform/windows/Terminal.cpp '#include <Windows.h>' '#include <io.h>' '#include "platform/Terminal.h"'
  file main.cpp '#include "app/Main.h"'
}

case "$case_name" in
  clean)
    clean_tree
    expect 0 "$src"
    expect 0 --layers "$src"
    ;;
  os_header)
    clean_tree
    file console/Tty.cpp '#include <termios.h>'
    file game/Wait.h '#pragma once' '#  include <sys/select.h>'
    file rules/Stop.cpp '#include <string>' '#include <csignal>'
    file screens/Win.cpp '#include <Windows.h>'
    file archive/Quoted.cpp '#include "unistd.h"'
    file dialogs/Leak.cpp '#include "platform/posix/Settings.h"'
    file main.cpp '#include <pwd.h>'
    file platform/Mode.h '#pragma once' '#include <termios.h>' '#include "platform/posix/Settings.h"'
    expect 1 "$src" -- console/Tty.cpp:1 game/Wait.h:2 rules/Stop.cpp:2 screens/Win.cpp:1 archive/Quoted.cpp:1 \
      dialogs/Leak.cpp:1 main.cpp:1 platform/Mode.h:2 platform/Mode.h:3
    ;;
  upward_include)
    clean_tree
    file game/Up.cpp '#include "console/Console.h"' '#include "rules/Rule.h"'
    file platform/posix/Up.cpp '#include <unistd.h>' '#include "console/Console.h"'
    file screens/Side.cpp '#include "dialogs/Dialog.h"'
    file editor/Editor.cpp '#include "game/Game.h"'
    file console/Back.cpp '#include "editor/Editor.h"'
    file text/Up.h '#pragma once' '#include "console/Console.h"'
    # Off unless asked for.
    expect 0 "$src"
    expect 1 --layers "$src" -- game/Up.cpp:2 platform/posix/Up.cpp:2 screens/Side.cpp:1 text/Up.h:2 \
      "editor/ is not in the order"
    ;;
  usage)
    expect 2
    expect 2 --layers
    expect 2 --unknown "$src"
    expect 2 "$root/missing"
    mkdir -p "$root/a" "$root/b"
    expect 2 "$root/a" "$root/b"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac

if ((problems > 0)); then
  exit 1
fi
echo "check_includes_test $case_name: passed"
