#!/usr/bin/env bash
# Installs what is missing (test tools included), builds, and runs every test.
# Real-window tests start private X servers of their own; no display is needed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build run test
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_TESTS=ON >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
