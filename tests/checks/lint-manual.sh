#!/usr/bin/env bash
# Lints a manual page with mandoc and with groff: any message, down to
# mandoc's style hints, fails. Exits 77 (skipped) when mandoc is missing.
# Usage: lint-manual.sh PAGE
set -euo pipefail

page="$1"
if ! command -v mandoc >/dev/null 2>&1; then
  echo "manual page lint skipped: mandoc is not installed (Debian package mandoc;" \
    "bash scripts/install-deps.sh --test installs it)"
  exit 77
fi

failed=0
# Each linter with the command that runs it; both print nothing on a clean page.
linters=(
  "mandoc -T lint -W all"
  "groff -ww -z -man"
)
for linter in "${linters[@]}"; do
  read -ra command <<<"$linter"
  if ! command -v "${command[0]}" >/dev/null 2>&1; then
    echo "FAIL: ${command[0]} is not installed" >&2
    failed=1
    continue
  fi
  messages="$("${command[@]}" "$page" 2>&1)" || true
  if [ -n "$messages" ]; then
    echo "FAIL: $linter $page:" >&2
    echo "$messages" >&2
    failed=1
  else
    echo "ok: $linter: no message"
  fi
done
exit "$failed"
