#!/usr/bin/env bash
# Installs what is needed, builds SORVEN and runs every test: the unit and
# in-process tests, the SDL back end headless, the real program in a virtual
# X window, and the unit tests once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSORVEN_SANITIZE=ON -DSORVEN_BUILD_BENCH=OFF
cmake --build build-asan -j "$jobs" --target sorven_tests sorven_sdl_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# One process per test binary: under the sanitizers a process start is
# dear, and the whole suite runs in a few minutes this way.
build-asan/tests/sorven_tests --gtest_brief=1
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build-asan/tests/sorven_sdl_tests --gtest_brief=1
