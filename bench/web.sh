#!/usr/bin/env bash
# The page's benchmarks in headless chromium: the built game (build-web/web,
# built by scripts/web.sh) against a floor page (bench/web/floor.*: plain
# JavaScript, the same 240 x 460 canvas, one 250 ms timer), interleaved in one
# chromium, each load a first visit. Time from navigation to the first frame,
# JS heap and wasm memory, main-thread CPU and timer wake-ups before Start!
# and while a line blinks (game over), press-to-paint latency, the gzipped
# size. Prints one table; nothing here asserts a figure: the aim (within
# 1.15 x the floor, the page at most 150 KB gzipped) is for the reader.
# About 2 + RUNS x SECONDS x 4 / 60 minutes.
#   bench/web.sh [RUNS] [SECONDS]   (default 3 runs, 30 s windows)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
seconds=${2:-30}

# Chromium and the Python client's library: the browser tests' set.
scripts/deps.sh web-test

# The page as shipped.
scripts/web.sh >/dev/null
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS XAUTHORITY
echo "bench/web.sh $runs $seconds on $(sed -n 's/^PRETTY_NAME="\(.*\)"/\1/p' /etc/os-release), $(date -u '+%Y-%m-%d %H:%M UTC'), load $(cut -d' ' -f1-3 /proc/loadavg)"
timeout -k 10 $((300 + runs * seconds * 6)) /usr/bin/python3 bench/web.py build-web/web bench/web "$runs" "$seconds"
