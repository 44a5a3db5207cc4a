#!/usr/bin/env bash
# The Windows game's tests: the real exe under Wine, each test on a private
# Xvfb with a Wine prefix of its own in a temp dir, one after the other (the
# timing tests want the machine to themselves). Where the X11 set's scripts
# serve, they run on the exe as they stand; tests/wine/ holds what only
# Windows has. Prints "N passed, N failed"; fails if any failed.
# Usage: tests/wine/run.sh QUINTAP.EXE SETUP.EXE [TEST ...]
#   TEST: x11/test_round.sh, wine/test_window.sh, ... (default: all)
# Needs wine, xvfb, xdotool, x11-utils, imagemagick, g++ and libx11-dev
# (scripts/windows.sh --test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 2 ] || { echo "usage: $0 QUINTAP.EXE SETUP.EXE [TEST ...]" >&2; exit 2; }
QUINTAP_EXE=$(realpath "$1")
QUINTAP_SETUP=$(realpath "$2")
shift 2
export QUINTAP_EXE QUINTAP_SETUP
tests=("$@")
if [ ${#tests[@]} -eq 0 ]; then
  tests=(
    wine/test_window.sh
    x11/test_round.sh
    x11/test_tempo.sh
    x11/test_countdown_stall.sh
    x11/test_blink.sh
    x11/test_close_menu.sh
    wine/test_about_place.sh
    wine/test_modal_clock.sh
    wine/test_dpi.sh
    wine/test_dialog_dpi.sh
    wine/test_fonts.sh
    wine/test_resources.sh
    wine/test_installer.sh
  )
fi

export WINEDEBUG=-all
# No Mono or Gecko: the game needs neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine runs a program more slowly than Linux, and much more so while its
# server starts: every deadline of the X11 set is stretched (timing
# tolerances are not).
export DEADLINE_SCALE=${DEADLINE_SCALE:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/quintap-wine.XXXXXX")
# Not the desktop this was started from, for the prefix's boot either.
# shellcheck source=tests/harness.sh
source "$here/harness.sh"
leave_desktop "$work/run"
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  WINEPREFIX=$work/template timeout 20 wineserver -k 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

build_x11_tools "$work"

# The game as the X11 scripts start it: a command. A Wine server belongs to
# one X server at a time: a script that starts a second Xvfb gets a new one.
cat >"$work/quintap" <<'SH'
#!/bin/sh
if [ "$(cat "$WINEPREFIX/.x-display" 2>/dev/null)" != "$DISPLAY" ]; then
  timeout 20 wineserver -k 2>/dev/null
  timeout 20 wineserver -w 2>/dev/null
  echo "$DISPLAY" >"$WINEPREFIX/.x-display"
fi
exec wine "$QUINTAP_EXE" "$@"
SH
chmod +x "$work/quintap"

# One prefix booted for the run, on an X server of its own (wineboot waits
# long for a display it cannot open), copied for each test: a fresh prefix
# each time, without booting one for every test.
echo "wine: $(wine --version 2>/dev/null): booting a prefix" >&2
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display.txt" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do grep -q '^[0-9]' "$work/display.txt" 2>/dev/null && break; sleep 0.1; done
grep -q '^[0-9]' "$work/display.txt" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
booted=0
DISPLAY=":$(head -n1 "$work/display.txt")" WINEPREFIX=$work/template timeout 300 wineboot -i >"$work/boot.log" 2>&1 \
  && WINEPREFIX=$work/template timeout 120 wineserver -w && booted=1
kill "$xvfb" 2>/dev/null || true
xvfb=""
{ [ "$booted" -eq 1 ] && [ -f "$work/template/system.reg" ]; } \
  || { cat "$work/boot.log" >&2; echo "FAIL: wineboot could not make a prefix within 5 minutes" >&2; exit 1; }
export WINE_TEMPLATE=$work/template

for t in "${tests[@]}"; do
  name=$(basename "$t" .sh)
  prefix=$work/prefix-$name
  cp -a "$WINE_TEMPLATE" "$prefix"
  started=$(date +%s)
  status=0
  WINEPREFIX=$prefix timeout 900 bash "$here/$t" "$work/quintap" "$work/wmclose" "$work/screenlog" \
    >"$work/$name.log" 2>&1 || status=$?
  WINEPREFIX=$prefix timeout 20 wineserver -k 2>/dev/null || true
  WINEPREFIX=$prefix timeout 20 wineserver -w 2>/dev/null || true
  rm -rf "$prefix"
  script_result "$t" "$status" "$started" "$work/$name.log"
done
script_summary "wine"
