#!/usr/bin/env bash
# Builds the fuzzers with clang in build-fuzz/ (-DVELLMARCH_FUZZ=ON: libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs each in turn for a
# while over its committed corpus, tests/fuzz/corpus/<name>. Fails when an
# input crashes, draws a sanitizer report, leaks, breaks a rule of the game
# (tests/support/GameChecks.h) or takes longer than a second; libFuzzer then
# leaves that input in build-fuzz/findings/<name>/. New inputs that reach
# new code go to build-fuzz/corpus/<name>, never into the committed corpus.
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [archive|input|game|recording|slot ...] [-- LIBFUZZER-OPTIONS]
#
# Without names it runs all four, each for --time seconds (60 by default),
# as many at once as --jobs says (the machine's cores by default): each
# fuzzer has a core of its own for its whole time.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: fuzz.sh [--time SECONDS] [--jobs N] [archive|input|game|recording|slot ...] [-- LIBFUZZER-OPTIONS]" >&2
  exit 2
}

seconds=60
jobs="$(nproc)"
names=()
extra=()
while (($# > 0)); do
  case "$1" in
    --time)
      (($# >= 2)) || usage
      seconds="$2"
      shift 2
      ;;
    --jobs)
      (($# >= 2)) && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
      jobs="$2"
      shift 2
      ;;
    archive | input | game | recording | slot)
      names+=("$1")
      shift
      ;;
    --)
      shift
      extra=("$@")
      break
      ;;
    *) usage ;;
  esac
done
((${#names[@]} > 0)) || names=(archive input game recording slot)

generator=()
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  generator=(-G Ninja)
fi
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVELLMARCH_FUZZ=ON -DVELLMARCH_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${names[@]/%/_fuzzer}"

export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
# One fuzzer over its corpus; its report goes to its log, its summary to
# standard output once it is done.
fuzz_one() {
  local name="$1"
  local work="build-fuzz/corpus/$name"
  local findings="build-fuzz/findings/$name"
  local log="build-fuzz/findings/$name.log"
  mkdir -p "$work" "$findings"
  local status=0
  "build-fuzz/tests/fuzz/${name}_fuzzer" "$work" "tests/fuzz/corpus/$name" -max_total_time="$seconds" -timeout=1 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" "${extra[@]}" >"$log" 2>&1 || status=$?
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if ((status != 0)); then
    tail -n 60 "$log"
    echo "fuzz: $name FAILED after ${runs:-?} inputs; the input is in $findings/, the whole log in $log"
    return 1
  fi
  echo "fuzz: $name: ${runs:-?} inputs in ${seconds} s, no fault"
}

failed=()
pending=("${names[@]}")
while ((${#pending[@]} > 0)); do
  batch=("${pending[@]:0:jobs}")
  pending=("${pending[@]:jobs}")
  echo "== fuzz: ${batch[*]}, ${seconds} s each, side by side"
  pids=()
  for name in "${batch[@]}"; do
    fuzz_one "$name" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    wait "${pids[$i]}" || failed+=("${batch[$i]}")
  done
done

if ((${#failed[@]} > 0)); then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
