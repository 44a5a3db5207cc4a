#!/usr/bin/env bash
# Runs the suite twice at once, in two build trees, so that every core is
# twice busy: the real-window tests must hold on a loaded machine too. Never
# run by ./test.sh. Stops at the first round where either suite fails; the
# suites' outputs are kept beside the second tree.
# Usage: scripts/two-suites.sh [ROUNDS]   (default 3)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}
jobs=$(nproc)
trees=("$root/build" "$root/build-load")
"$root/scripts/deps.sh" build run test

for tree in "${trees[@]}"; do
  cmake -S "$root" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_TESTS=ON >/dev/null
  cmake --build "$tree" -j "$jobs" >/dev/null
done

for round in $(seq 1 "$rounds"); do
  pids=()
  logs=()
  for k in "${!trees[@]}"; do
    logs+=("${trees[1]}/two-suites.$round.$k.log")
    # The soak runs for minutes on its own; it is no test of load.
    ctest --test-dir "${trees[k]}" --output-on-failure -j "$jobs" -E soak >"${logs[k]}" 2>&1 &
    pids+=($!)
  done
  failed=0
  for k in "${!pids[@]}"; do
    wait "${pids[k]}" || failed=1
    echo "round $round, ${trees[k]#"$root"/}: $(grep -E 'tests passed|tests failed' "${logs[k]}" || echo 'no summary')"
  done
  if [ "$failed" -ne 0 ]; then
    grep -h -E '^[[:space:]]*[0-9]+ - |FAIL' "${logs[@]}" >&2 || true
    echo "two suites at once failed in round $round of $rounds (logs: ${logs[*]})" >&2
    exit 1
  fi
done
echo "two suites at once passed $rounds rounds in a row"
