#!/usr/bin/env bash
# How the levels play: builds bench_balance (Release, into build-bench/), plays
# the whole table of modelled players against the computer, writes
# build-bench/balance.csv, draws docs/balance.png with gnuplot (rewriting that
# tracked file), prints docs/levels.md's table and, for seed 1, fails where
# docs/levels.md shows another. Under a minute on one core
# (20 s, the build included). Seeded: the same seed gives the same figures.
#   bench/balance.sh [SEED]     default seed 1
set -euo pipefail
cd "$(dirname "$0")/.."
seed=${1:-1}
scripts/deps.sh build bench plot

build="build-bench"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_BENCH=ON -DQUINTAP_TESTS=OFF &&
       cmake --build "$build" --target bench_balance; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "balance: the build failed" >&2
  exit 1
fi

csv=$build/balance.csv
"$build/bench/bench_balance" --seed "$seed" "$csv"
gnuplot -e "csv='$csv'; png='docs/balance.png'" bench/balance.gp
echo "balance: $csv, docs/balance.png"

# docs/levels.md's table: whole clicks a second, each level's rounds won and drawn
# (the rest are lost) and whole games won, in per cent.
echo
table=$(awk -F, '
  BEGIN { split("Beginner Normal Expert", level, " ") }
  NR == 1 { next }
  $3 == int($3) {
    key = $3 "|" $2
    if (!(key in seen)) { seen[key] = 1; keys[++n] = key }
    cell[key, $1] = sprintf("%.1f | %.1f | %.1f", $6, $12, $15)
  }
  END {
    head = "| clicks/s | strategy"
    for (l = 1; l <= 3; ++l) head = head " | " level[l] ": won | drawn | games"
    print head " |"
    print "|---|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|"
    for (i = 1; i <= n; ++i) {
      split(keys[i], k, "|")
      printf "| %s | %s | %s | %s | %s |\n", k[1] == 0 ? "none" : k[1], k[2],
             cell[keys[i], "Beginner"], cell[keys[i], "Normal"], cell[keys[i], "Expert"]
    }
  }' "$csv")
echo "$table"

# docs/levels.md gives seed 1's table (and the README figures quoted from it,
# which ctest -L checks compares with it): say whether it still does.
if [ "$seed" = 1 ]; then
  if [ "$table" = "$(sed -n '/^| clicks\/s |/,/^$/p' docs/levels.md | grep .)" ]; then
    echo "balance: docs/levels.md's table is this run's"
  else
    echo "balance: docs/levels.md's table is not this run's: put the table above there" >&2
    exit 1
  fi
fi
