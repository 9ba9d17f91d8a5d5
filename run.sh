#!/usr/bin/env bash
# Installs what is needed, builds SORVEN and plays it on the sample data.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target sorven
cd build/run
exec ./sorven
