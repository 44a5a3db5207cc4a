#!/usr/bin/env bash
# The X11 set's scripts on the page: chromium's app window (--app, 240 x 460
# at 100,100, titled by the page's title, nothing else in it) on each
# script's private Xvfb stands in for the game's window, as the Windows exe
# does under Wine. The page is served from a private loopback server on a
# free port. Prints "N passed, N failed"; fails if any failed.
# Usage: tests/web/x11.sh FOLDER [TEST ...]
#   TEST: x11/test_blink.sh ... (default: those that apply to a page)
# Needs chromium, python3-websocket, xvfb, xdotool, x11-utils, imagemagick,
# g++ and libx11-dev.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 FOLDER [TEST ...]" >&2; exit 2; }
folder=$(realpath "$1")
shift
# Those that apply as they stand: the blinking, the tempo (its stop stops
# chromium's browser process, whose renderer keeps the page's clock going:
# its second round is one more round, no stall) and the README's screenshot.
# Not: test_round (all but its last step passes: Exit closes the app
# window, and chromium ends with status 0, not the game's 1),
# test_countdown_stall (the stop freezes the screen, not the clock),
# test_window and the dialog, menu, scale and display ones (X11 windows,
# size hints and X resources that a page does not have).
tests=("$@")
[ ${#tests[@]} -gt 0 ] || tests=(x11/test_blink.sh x11/test_tempo.sh x11/test_screenshot.sh)
# shellcheck source=tests/harness.sh
source "$here/harness.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/quintap-web-x11.XXXXXX")
leave_desktop "$work/run"
server=""
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  # Every chromium of this run, by id: those whose profile lies in $work.
  local file
  while read -r file; do
    kill -9 "$(cut -d/ -f3 <<<"$file")" 2>/dev/null || true
  done < <(grep -lsF -- "$work/profile" /proc/[0-9]*/cmdline)
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

build_x11_tools "$work"

/usr/bin/python3 "$here/web/serve.py" "$folder" "$work/url" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/url" ] && break; sleep 0.05; done
[ -s "$work/url" ] || { cat "$work/server.log" >&2; echo "FAIL: the page's server did not start" >&2; exit 1; }

# The game as the X11 scripts start it: a command, here chromium's app
# window on the page, with a new profile each time, on the script's $DISPLAY.
sandbox=""
[ "$(id -u)" -ne 0 ] || sandbox="--no-sandbox"
cat >"$work/quintap" <<SH
#!/bin/sh
profile=\$(mktemp -d "$work/profile.XXXXXX")
exec chromium --app="$(cat "$work/url")" --window-size=240,460 --window-position=100,100 --test-type \\
  --ozone-platform=x11 --user-data-dir="\$profile" --no-first-run --no-default-browser-check --disable-gpu \\
  --disable-quic --disable-background-networking --disable-component-update --disable-sync \\
  --disable-extensions --password-store=basic $sandbox "\$@" 2>"\$profile.log"
SH
chmod +x "$work/quintap"

for t in "${tests[@]}"; do
  name=$(basename "$t" .sh)
  started=$(date +%s)
  status=0
  timeout -k 10 300 bash "$here/$t" "$work/quintap" "$work/wmclose" "$work/screenlog" >"$work/$name.log" 2>&1 || status=$?
  script_result "$t" "$status" "$started" "$work/$name.log"
done
script_summary "web x11"
