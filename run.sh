#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) into build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build run
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_TESTS=OFF >/dev/null
fi
cmake --build build --target quintap
exec build/quintap
