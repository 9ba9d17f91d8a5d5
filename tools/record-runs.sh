#!/usr/bin/env bash
# Makes the recordings of tests/recordings/ again: a scripted player plays
# each run on the whole program over the recorder and the program's input
# recording writes the file. Run it after the sample maps change, then run
# the tests (RecordedRuns.*) and commit the new files.
#   tools/record-runs.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake --build "$build" -j2 --target sorven_tests
"$build"/tests/sorven_tests --gtest_also_run_disabled_tests --gtest_filter='MakeRecordings.*'
"$build"/tests/sorven_tests --gtest_filter='RecordedRuns.*'
