#!/usr/bin/env bash
# Long runs that ./test.sh keeps short: headless random play pushed to a
# million events (four seeds, plus one of the clock's), and optionally the
# real-window soak for as long as asked.
# Usage: bench/soak.sh [EVENTS_PER_SEED] [WINDOW_SOAK_SECONDS]
#   defaults: 200000 events per seed (5 seeds: 10^6 events), no window soak;
#   bench/soak.sh 200000 3600 adds the hour-long one (./test.sh runs 25 s).
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-200000}
window=${2:-0}
scripts/deps.sh build run test
cmake -S . -B build-soak -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_TESTS=ON >/dev/null
cmake --build build-soak --target quintap_tests quintap wmclose

seed=$(date +%s)
echo "random play: $events events for each of seeds 1-4 and $seed"
start=$(date +%s)
QUINTAP_RANDOM_EVENTS=$events QUINTAP_RANDOM_SEED=$seed \
  build-soak/tests/quintap_tests --gtest_filter='*RandomPlay*' --gtest_brief=1
echo "random play: $((events * 5)) events survived in $(($(date +%s) - start)) s"

if [ "$window" -gt 0 ]; then
  SOAK_SECONDS=$window bash tests/x11/test_soak.sh build-soak/quintap build-soak/tests/wmclose
fi
