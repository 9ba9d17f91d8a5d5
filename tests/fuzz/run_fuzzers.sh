#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build: first it replays the target's
# committed corpus (every seed once), then it fuzzes the target for the given
# number of seconds, starting from a temporary copy of the corpus so that the
# committed corpus never grows. Builds nothing; fails when a target is
# missing from the build, has no corpus, or crashes, leaks or times out.
#
#   tests/fuzz/run_fuzzers.sh <fuzz build dir> <seconds per target> [target ...]
#
# With target names (e.g. int_table_fuzzer) only those run; without, every
# tests/fuzz/*_fuzzer.cpp must have been built and runs.
# With 0 seconds only the corpora are replayed. Targets run side by side,
# one per core (FUZZ_JOBS overrides the count).
# Inputs that crash are kept in <build dir>/fuzz-artifacts/<target>/.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 <fuzz build dir> <seconds per target> [target ...]" >&2
  exit 2
fi
build_dir=$(cd "$1" && pwd)
seconds=$2
shift 2
only=("$@")
case "$seconds" in
  '' | *[!0-9]*) echo "seconds must be a whole number: $seconds" >&2; exit 2 ;;
esac
fuzz_dir=$(cd "$(dirname "$0")" && pwd)
jobs=${FUZZ_JOBS:-$(nproc)}

# A small quarantine keeps freed memory in use across inputs: the default
# one makes every input touch fresh pages and runs several times slower.
# Options the caller sets come last and win.
export ASAN_OPTIONS="quarantine_size_mb=16${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$fuzz_dir/../lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

work=$(mktemp -d "${TMPDIR:-/tmp}/sorven-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT

# One target: replay, then fuzz. Its whole output goes to $work/<target>.log.
run_target() {
  local name=$1
  local target=${name}_fuzzer
  local binary=$build_dir/$target
  local corpus=$fuzz_dir/corpus/$name
  local artifacts=$build_dir/fuzz-artifacts/$target
  local options=(-timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 -artifact_prefix="$artifacts/")
  if [ -f "$fuzz_dir/$name.dict" ]; then
    options+=(-dict="$fuzz_dir/$name.dict")
  fi
  mkdir -p "$artifacts"

  echo "== $target: replaying $(find "$corpus" -type f | wc -l) seeds"
  "$binary" "${options[@]}" -runs=0 "$corpus" || return 1
  # Zero seconds: replay only (libFuzzer would read 0 as "no time limit").
  [ "$seconds" -gt 0 ] || return 0

  # A copy: new inputs land in the copy, never in the committed corpus.
  local scratch=$work/$name-corpus
  mkdir -p "$scratch"
  cp -R "$corpus/." "$scratch/"
  echo "== $target: fuzzing for $seconds s"
  "$binary" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 "$scratch" || return 1
}

names=()
for source in "$fuzz_dir"/*_fuzzer.cpp; do
  [ -e "$source" ] || continue
  name=$(basename "$source" _fuzzer.cpp)
  if [ ${#only[@]} -gt 0 ] && [[ " ${only[*]} " != *" ${name}_fuzzer "* ]]; then
    continue
  fi
  if [ ! -x "$build_dir/${name}_fuzzer" ]; then
    echo "FAIL ${name}_fuzzer: not built in $build_dir" >&2
    exit 1
  fi
  if [ ! -d "$fuzz_dir/corpus/$name" ]; then
    echo "FAIL ${name}_fuzzer: no seed corpus in tests/fuzz/corpus/$name/" >&2
    exit 1
  fi
  names+=("$name")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "no fuzz targets in $fuzz_dir" >&2
  exit 1
fi

# Up to $jobs targets at a time; each result is kept as <target>.rc.
running=0
for name in "${names[@]}"; do
  ( if run_target "$name" >"$work/$name.log" 2>&1; then echo 0; else echo 1; fi >"$work/$name.rc" ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=0
for name in "${names[@]}"; do
  log=$work/$name.log
  if [ "$(cat "$work/$name.rc" 2>/dev/null)" = 0 ]; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    echo "ok   ${name}_fuzzer: ${execs:-0} executions in $seconds s after the replay"
  else
    failed=1
    echo "FAIL ${name}_fuzzer (crash inputs in $build_dir/fuzz-artifacts/${name}_fuzzer/):"
    tail -n 60 "$log" | sed 's/^/    /'
  fi
done
exit "$failed"
