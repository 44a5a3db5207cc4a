#!/usr/bin/env bash
# The game natively on Wayland beside the bare FLTK floor, under a private
# headless sway (no X server), for each libdecor decoration plugin installed:
# time from exec to the window mapped (its first frame), memory and threads
# 2 s later, and the idle cost before Start!. Server-side decorations (what
# sway offers) and client-side ones (LIBDECOR_FORCE_CSD=1, as on GNOME,
# which offers none) both. Needs FLTK 1.4; builds Release into build-bench/.
# Nothing here asserts a figure. About 5 min (306 s with 10 runs, both plugins).
#   ./bench/wayland.sh [RUNS]     (start-up runs per row, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-10}
scripts/deps.sh build run bench wayland-bench
jobs=$(nproc)

build="build-bench"
log=$(mktemp)
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_BENCH=ON -DQUINTAP_TESTS=OFF &&
       cmake --build "$build" -j "$jobs" --target quintap bench_floor; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "bench: the build failed" >&2
  exit 1
fi
rm -f "$log"
libraries=$(ldd "$build/quintap")
grep -q 'libfltk\.so\.1\.4' <<<"$libraries" || { echo "bench: the game is not built with FLTK 1.4: no Wayland to measure" >&2; exit 1; }

game=$root/$build/quintap
floor=$root/$build/bench/bench_floor

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A headless sway of our own: nothing reaches the user's session.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK FLTK_BACKEND XAUTHORITY
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat >"$work/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1280x1024 position 0 0 scale 1
CONF
XDG_CONFIG_HOME=$work/config WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  socks=("$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
  [ -e "${socks[0]}" ] && [ -e "$XDG_RUNTIME_DIR/wayland-1" ] && break
  sleep 0.1
done
[ -e "${socks[0]}" ] || { echo "bench: sway did not start: $(tail -n 3 "$work/sway.log")" >&2; exit 1; }
export SWAYSOCK=${socks[0]} WAYLAND_DISPLAY=wayland-1
swaymsg -t get_version >/dev/null

# One folder per plugin: libdecor loads the one it finds there.
plugin_dirs=()
for name in cairo gtk; do
  for dir in /usr/lib/*/libdecor/plugins-1; do
    if [ -e "$dir/libdecor-$name.so" ]; then
      mkdir -p "$work/plugins/$name"
      ln -sf "$dir/libdecor-$name.so" "$work/plugins/$name/"
      plugin_dirs+=("$name")
    fi
  done
done
[ ${#plugin_dirs[@]} -gt 0 ] || { echo "bench: no libdecor plugin is installed" >&2; exit 1; }

now_ns() { date +%s%N; }

# map_us PROGRAM: starts it and sets $map_us to the µs from exec to sway's
# window::new (the first frame committed) and $app to its pid. Not in a
# subshell: the pid must reach this shell.
map_us() {
  local t0 line
  : >"$work/events"
  swaymsg -r -m -t subscribe '["window"]' >"$work/events" 2>/dev/null &
  local sub=$!
  pids+=("$sub")
  # The subscription is in place once sway has answered it.
  for _ in $(seq 500); do [ -s "$work/events" ] && break; sleep 0.002; done
  t0=$(now_ns)
  "$1" >/dev/null 2>"$work/app.err" &
  app=$!
  pids+=("$app")
  for _ in $(seq 1000); do
    line=$(grep -m1 '"change": *"new"' "$work/events" || true)
    [ -n "$line" ] && break
    sleep 0.001
  done
  local t1
  t1=$(now_ns)
  kill "$sub" 2>/dev/null || true
  wait "$sub" 2>/dev/null || true
  [ -n "$line" ] || { echo "bench: $1 did not map" >&2; return 1; }
  map_us=$(((t1 - t0) / 1000))
}

stop_app() {
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  for _ in $(seq 100); do grep -q '"pid"' <<<"$(swaymsg -t get_tree)" || break; sleep 0.02; done
}

# usage PID: "cpu_ms switches threads" summed over its threads.
usage() {
  local t cpu=0 sw=0 n=0
  for t in /proc/"$1"/task/*; do
    read -r ns _ <"$t/schedstat"
    cpu=$((cpu + ns))
    sw=$((sw + $(awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s }' "$t/status")))
    n=$((n + 1))
  done
  echo $((cpu / 1000)) "$sw" "$n"
}

median() { sort -n | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f [%.1f-%.1f]", m / 1000, v[1] / 1000, v[NR] / 1000 }'; }

echo "bench: Wayland, $runs start-ups a row" >&2
printf '%s\n' "figure|decorations|plugin|game|floor"
for deco in server client; do
  for plugin in "${plugin_dirs[@]}"; do
    export LIBDECOR_PLUGIN_DIR=$work/plugins/$plugin
    if [ "$deco" = client ]; then export LIBDECOR_FORCE_CSD=1; else unset LIBDECOR_FORCE_CSD; fi
    declare -A map=() mem=() idle=()
    for who in game floor; do
      prog=$game
      [ "$who" = floor ] && prog=$floor
      times=()
      for _ in $(seq "$runs"); do
        map_us "$prog"
        times+=("$map_us")
        stop_app
      done
      map[$who]=$(printf '%s\n' "${times[@]}" | median)
      # Memory and threads 2 s after the map; then 20 s of the ready phase.
      map_us "$prog"
      sleep 2
      rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$app/status")
      hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$app/status")
      read -r c0 s0 threads < <(usage "$app")
      sleep 20
      read -r c1 s1 _ < <(usage "$app")
      mem[$who]=$(awk -v r="$rss" -v h="$hwm" -v t="$threads" 'BEGIN { printf "%.1f / %.1f, %d threads", r / 1024, h / 1024, t }')
      idle[$who]=$(awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) 'BEGIN { printf "%.2f ms/s, %.2f wake-ups/s", c / 1000 / 20, s / 20 }')
      stop_app
    done
    echo "start-up, exec to window mapped (ms, $runs runs)|$deco|$plugin|${map[game]}|${map[floor]}"
    echo "memory VmRSS / VmHWM 2 s after map (MiB)|$deco|$plugin|${mem[game]}|${mem[floor]}"
    echo "idle, ready phase, 20 s: CPU, context switches|$deco|$plugin|${idle[game]}|${idle[floor]}"
  done
done
