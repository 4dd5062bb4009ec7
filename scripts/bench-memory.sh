#!/usr/bin/env bash
# Peak resident memory on big inputs, as /usr/bin/time -v reports it: a
# 100 MB recording replayed with no delay, and a game started, played one
# key on an archive whose item file is 60 MB (5 million lines).
# Usage: bench-memory.sh BINARY
set -euo pipefail
binary="$(realpath "${1:?usage: bench-memory.sh BINARY}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

peak() {  # peak resident kilobytes of the command, its output thrown away
  /usr/bin/time -f '%M' -o peak.txt "$@" >/dev/null 2>&1 </dev/null || true
  cat peak.txt
}

python3 - <<'PY'
head = b"vellmarch-recording 1\ntalent 0\n"
keys = b"input 3\n\x1b[C\ninput 3\n\x1b[D\n"
with open("big.rec", "wb") as f:
    f.write(head)
    f.write(keys * ((100 * 1024 * 1024) // len(keys)))
    f.write(b"final tf 1\n0\nend\n")
import os
os.mkdir("items")
with open("items/system_qt.wxov", "w") as f:
    for i in range(5_000_000):
        f.write("item%07d\n" % i)
PY

replay_kb="$(peak "$binary" --replay big.rec --delay 0)"
# One step: the load is what reads the whole file (a save writes the lines
# past the hundredth from where the load left them, copying nothing).
items_kb="$(peak sh -c "printf '\033[C' | '$binary' --archive items")"
echo "peak resident memory, a 100 MB recording replayed: $((replay_kb / 1024)).$(((replay_kb % 1024) * 10 / 1024)) MB"
echo "peak resident memory, a 60 MB item file loaded: $((items_kb / 1024)).$(((items_kb % 1024) * 10 / 1024)) MB"
