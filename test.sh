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

# The headless tests again under AddressSanitizer and UndefinedBehaviorSanitizer,
# and the sanitized game through one short session on the real window: any
# report fails the run.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUINTAP_SANITIZE=ON -DQUINTAP_GAME=ON >/dev/null
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
