#!/usr/bin/env bash
# The browser tests: the built page in Debian's chromium. tests.py in
# headless chromium, driven over its DevTools protocol by a small Python
# client (Debian's python3-websocket: no npm), each test serving the page
# from a private loopback server on a free port, with a limit of its own
# (WEB_TEST_LIMIT seconds, default 120); then the X11 set's scripts that
# apply, on chromium's app window under a private Xvfb (x11.sh). The whole
# run has WEB_RUN_LIMIT seconds (default 900). Fails if any test failed.
# Usage: tests/web/run.sh FOLDER [TEST ...]
#   FOLDER: the built page (build-web/web)
#   TEST: layout, round, ... (tests.py's, without test_) or x11/test_blink.sh;
#         default: all of both
# Needs chromium, python3-websocket, fonts-ipafont-gothic and for x11.sh
# xvfb, xdotool, x11-utils, imagemagick, g++, libx11-dev (scripts/web.sh
# --test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 FOLDER [TEST ...]" >&2; exit 2; }
folder=$1
shift
page_tests=() x11_tests=()
for t in "$@"; do
  case $t in
    x11/*) x11_tests+=("$t") ;;
    *) page_tests+=("$t") ;;
  esac
done
all=0
[ $# -gt 0 ] || all=1
# Debian's python, where python3-websocket lives (not a python of PATH's).
python=/usr/bin/python3
"$python" -c 'import websocket' 2>/dev/null \
  || { echo "FAIL: $python has no websocket module (Debian package python3-websocket)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "FAIL: chromium is not installed" >&2; exit 1; }
# Headless chromium needs no display: never let it find the user's.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS XAUTHORITY

limit=${WEB_RUN_LIMIT:-900}
end=$(($(date +%s) + limit))
status=0
# timeout -k: a run that ignores TERM (a hung chromium) is killed 10 s later.
if [ "$all" -eq 1 ] || [ ${#page_tests[@]} -gt 0 ]; then
  timeout -k 10 "$limit" "$python" "$here/run.py" "$folder" "${page_tests[@]}" || status=$?
  [ "$status" -ne 124 ] || echo "FAIL: the browser tests outlasted $limit s" >&2
fi
if [ "$all" -eq 1 ] || [ ${#x11_tests[@]} -gt 0 ]; then
  left=$((end - $(date +%s)))
  [ "$left" -gt 60 ] || { echo "FAIL: no time left of $limit s for the app window's tests" >&2; exit 1; }
  x11=0
  timeout -k 10 "$left" bash "$here/x11.sh" "$folder" "${x11_tests[@]}" || x11=$?
  [ "$x11" -ne 124 ] || echo "FAIL: the app window's tests outlasted the run's $limit s" >&2
  [ "$x11" -eq 0 ] || status=$x11
fi
exit "$status"
