#!/usr/bin/env bash
# The benchmark suite: builds Release into build-bench/, measures the game and
# the bare FLTK floor side by side under private X servers, prints one table.
# Nothing here asserts a time: the "met" column is for the reader. About 5 min
# (311 s of measuring in a run on 15 cores, the build on top).
#   ./bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
scripts/deps.sh build run bench
jobs=$(nproc)

build="build-bench"
log=$(mktemp)
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_BENCH=ON -DQUINTAP_TESTS=OFF &&
       cmake --build "$build" -j "$jobs" --target quintap bench_floor bench_probe bench_rhythm bench_core; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "bench: the build failed" >&2
  exit 1
fi
rm -f "$log"

game=$root/$build/quintap
floor=$root/$build/bench/bench_floor
probe=$root/$build/bench/bench_probe
rhythm=$root/$build/bench/bench_rhythm
core=$root/$build/bench/bench_core

# Never the user's display: every X client here talks to a server of ours.
unset DISPLAY XAUTHORITY
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Starts an Xvfb on a free display and leaves that display in $display (no
# command substitution: its pid must reach the cleanup). Numbers from a
# random point above 100, away from the low ones other programs pick first;
# -displayfd says when it is ready. -noreset: no server reset whenever the
# last client leaves.
start_xvfb() {
  local out=$work/xvfb.$1 n pid
  n=$((100 + RANDOM % 800))
  for _ in $(seq 50); do
    n=$((n + 1))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$out"
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp 3>"$out" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      if [ -s "$out" ]; then
        pids+=("$pid")
        display=":$n"
        return
      fi
      kill -0 "$pid" 2>/dev/null || break  # taken meanwhile: try the next number
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "bench: no Xvfb could be started" >&2
  exit 1
}
start_xvfb main
main_display=$display
start_xvfb rhythm
rhythm_display=$display
rows=$work/rows
started=$(date +%s)
# One step of the table; a step that fails says so in its row and the rest go on.
measure() {
  local display=$1
  shift
  DISPLAY=$display "$@" >>"$rows" || echo "$2 $3: no figures (the step failed)|-|-|-|-|NO" >>"$rows"
}

echo "bench: start-up and memory" >&2
measure "$main_display" "$probe" startup 20 "$game" "$floor" "LANG=${LANG:-unset}"
# FLTK's own start-up sets the locale from the environment and opens an input
# method for it, which the game's toolkit does not: the C locale shows both
# without that difference.
LC_ALL=C measure "$main_display" "$probe" startup 20 "$game" "$floor" "LC_ALL=C"
measure "$main_display" "$probe" memory 5 "$game" "$floor"

# The idle machine: the timer rhythm on its own server while the idle cost
# of the game (ready phase, then blinking after a lost round) is measured.
echo "bench: idle cost and rhythm, idle machine (about 2.5 min)" >&2
DISPLAY=$rhythm_display timeout 180 "$rhythm" "$work/ws.idle" 120 &
r1=$!
DISPLAY=$rhythm_display timeout 180 "$floor" --ticks "$work/floor.idle" 120 &
r2=$!
pids+=("$r1" "$r2")
measure "$main_display" "$probe" idle 60 "$game" "$floor"
wait $r1 || true
wait $r2 || true

# Every core busy: the same two timers competing with one busy loop per core.
echo "bench: rhythm, every core busy (2 min)" >&2
busy=()
for _ in $(seq "$jobs"); do
  (while :; do :; done) &
  busy+=($!)
  pids+=($!)
done
DISPLAY=$rhythm_display timeout 180 "$rhythm" "$work/ws.busy" 120 &
r1=$!
DISPLAY=$rhythm_display timeout 180 "$floor" --ticks "$work/floor.busy" 120 &
r2=$!
pids+=("$r1" "$r2")
wait $r1 || true
wait $r2 || true
kill "${busy[@]}"
wait "${busy[@]}" 2>/dev/null || true
# The raw ticks stay for a closer look: "period ns" lines (game), "ns" lines (floor).
mkdir -p "$build/bench-ticks"
cp "$work"/ws.* "$work"/floor.* "$build/bench-ticks/" 2>/dev/null || true
measure "" "$probe" rhythm idle "$work/ws.idle" "$work/floor.idle"
measure "" "$probe" rhythm busy "$work/ws.busy" "$work/floor.busy"

echo "bench: click to paint" >&2
measure "$main_display" "$probe" click 200 "$game" "$floor"

echo "bench: game core" >&2
"$core" --benchmark_repetitions=10 --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv \
  2>/dev/null >"$work/core.csv" || true
measure "" "$probe" core "$work/core.csv"

elapsed=$(( $(date +%s) - started ))
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | sed -n 1p)
echo
echo "Quintap benchmarks, $(date -u +%Y-%m-%d), $cpu, $jobs cores, Linux $(uname -r), ${elapsed} s"
echo "Figures: median [min-max]; ratio = game / floor."
{
  echo "figure|game|floor|ratio|target|met"
  cat "$rows"
} | column -t -s '|' -o ' | '
