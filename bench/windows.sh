#!/usr/bin/env bash
# The Windows exe's benchmarks: under Wine on a private Xvfb, the game's
# quintap.exe against a bare Win32 program of the same window
# (bench/win32_floor.cpp: 25 cells, the texts, one 250 ms timer), side by
# side in one run, each in a Wine prefix of its own whose server and desktop
# process are kept running (their start is Wine's, not the program's).
# Prints one table; nothing here asserts a figure: "met" (within 1.15 x the
# floor) is for the reader.
# About 4 minutes.
#   bench/windows.sh [RUNS]     (RUNS: start-ups timed, default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
runs=${1:-10}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }
missing=()
for p in wine wine64 xvfb x11-utils g++ libx11-dev libxtst-dev fonts-ipafont-gothic; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  install=(apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends --no-remove)
  $sudo "${install[@]}" "${missing[@]}" \
    || { $sudo apt-get -o DPkg::Lock::Timeout=900 update && $sudo "${install[@]}" "${missing[@]}"; }
fi

# The game as shipped, the floor with the game's compiler and flags.
scripts/windows.sh >/dev/null
work=$(mktemp -d)
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -municode -mwindows -static -s \
  -Wl,--no-insert-timestamp -o "$work/floor.exe" bench/win32_floor.cpp
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -municode -mwindows -static -s \
  -o "$work/keeper.exe" bench/win32_keeper.cpp
g++ -std=c++17 -O2 -Wall -Wextra -o "$work/wine_probe" bench/wine_probe.cpp -lX11 -lXtst

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY XAUTHORITY
pids=()
# The Wine servers (and with them their programs) before the X server.
cleanup() {
  local i k
  # Every Wine process of the prefixes (desktop, devices), not only the
  # servers: they would stay after the run.
  for k in game floor; do
    if [ -d "$work/$k" ]; then WINEPREFIX=$work/$k timeout 20 wineserver -k 2>/dev/null || true; fi
  done
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display" && break; sleep 0.1; done
grep -q '^[0-9]' "$work/display" || { echo "bench: Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# One booted prefix, copied: each program has a Wine server of its own,
# started before and kept running (-p), in the foreground (-f) so that its
# pid is known.
echo "bench: booting a Wine prefix ($(wine --version 2>/dev/null))" >&2
WINEPREFIX=$work/game timeout 300 wineboot -i >/dev/null 2>&1
WINEPREFIX=$work/game timeout 60 wineserver -w
cp -a "$work/game" "$work/floor"
for k in game floor; do
  WINEPREFIX=$work/$k wineserver -f -p >/dev/null 2>&1 &
  pids+=($!)
  eval "${k}_server=$!"
done
# shellcheck disable=SC2154  # set by the eval above
servers=("$game_server" "$floor_server")
# Each prefix's desktop process kept running, as on a desktop where a
# player starts the game (bench/win32_keeper.cpp).
for k in game floor; do
  WINEPREFIX=$work/$k wine "$work/keeper.exe" >/dev/null 2>&1 &
  pids+=($!)
done
cat >"$work/game.sh" <<SH
#!/bin/sh
WINEPREFIX=$work/game exec wine "$top/build-win/quintap.exe"
SH
cat >"$work/floor.sh" <<SH
#!/bin/sh
WINEPREFIX=$work/floor exec wine "$work/floor.exe"
SH
cat >"$work/floor-blink.sh" <<SH
#!/bin/sh
WINEPREFIX=$work/floor exec wine "$work/floor.exe" --blink
SH
chmod +x "$work"/*.sh

probe=$work/wine_probe
rows=$work/rows
step() { "$probe" "$@" >>"$rows" || echo "$1: no figures (the step failed)|-|-|-|-" >>"$rows"; }
started=$(date +%s)
echo "bench: warming up (each program's first start in its prefix)" >&2
"$probe" startup 1 "$work/game.sh" "$work/floor.sh" >/dev/null
echo "bench: start-up and memory" >&2
step startup "$runs" "$work/game.sh" "$work/floor.sh"
step memory 5 "$work/game.sh" "$work/floor.sh"
echo "bench: idle, ready phase (1 min)" >&2
step idle 60 "$work/game.sh" "$work/floor.sh" "${servers[@]}"
echo "bench: idle while a line blinks (4 rounds)" >&2
step blink 4 "$work/game.sh" "$work/floor-blink.sh" "${servers[@]}"
echo "bench: click to paint" >&2
step click 200 "$work/game.sh" "$work/floor.sh"

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | sed -n 1p)
echo
echo "Quintap on Wine: $(wine --version 2>/dev/null), $(date -u +%Y-%m-%d), $cpu, $(nproc) cores, Linux $(uname -r), $(($(date +%s) - started)) s"
echo "Figures: median [min-max]; ratio = game / floor; met: within 1.15 x the floor."
{
  echo "figure|game|floor|ratio|met"
  cat "$rows"
} | column -t -s '|' -o ' | '
