#!/usr/bin/env bash
# Installs what is needed, builds SORVEN and runs every test: the unit and
# in-process tests, the SDL back end headless, the real program in a virtual
# X window, and the unit tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (a clang build that also makes the fuzz targets).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

# build/run is the folder a player plays from (./run.sh), with the player's
# saves, log and screenshots. Every test works in a scratch folder of its
# own, so after the tests it holds exactly what it held before: every entry,
# every byte.
runDirSnapshot() {
  (cd build/run &&
    find . -mindepth 1 -printf '%y %p %l\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
}
runDirBefore=$(runDirSnapshot)

ctest --test-dir build --output-on-failure -j "$jobs"

# The sanitized build: clang with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included) over the project's libraries, for the unit
# tests and the fuzz targets.
CC=clang CXX=clang++ cmake -S tests/fuzz -B build-fuzz -G Ninja -DSORVEN_SAMPLE_RUN_DIR="$PWD/build/run"
cmake --build build-fuzz -j "$jobs" --target sorven_tests fuzzers
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One shard of the tests a core, side by side (every test works in a scratch
# folder of its own); each shard's output is shown when it fails.
shardLogs=$(mktemp -d)
shardPids=()
for ((shard = 0; shard < jobs; shard++)); do
  GTEST_TOTAL_SHARDS=$jobs GTEST_SHARD_INDEX=$shard build-fuzz/sorven_tests --gtest_brief=1 \
    >"$shardLogs/$shard.log" 2>&1 &
  shardPids+=($!)
done
shardsFailed=0
for ((shard = 0; shard < jobs; shard++)); do
  if ! wait "${shardPids[$shard]}"; then
    echo "FAILED: shard $shard of the sanitized tests:" >&2
    cat "$shardLogs/$shard.log" >&2
    shardsFailed=1
  else
    tail -n 3 "$shardLogs/$shard.log"
  fi
done
rm -rf "$shardLogs"
[ "$shardsFailed" = 0 ] || exit 1

if [ "$(runDirSnapshot)" != "$runDirBefore" ]; then
  echo "FAILED: the tests changed build/run, the folder the player plays from:" >&2
  diff <(echo "$runDirBefore") <(runDirSnapshot) >&2 || true
  exit 1
fi
echo "build/run is as the tests found it."
