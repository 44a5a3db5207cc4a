#!/usr/bin/env bash
# The browser tests: the built page in Debian's headless chromium, driven over
# its DevTools protocol by a small Python client (Debian's python3-websocket:
# no npm). Each test serves the page from a private loopback server on a free
# port and has a limit of its own (WEB_TEST_LIMIT seconds, default 120); the
# whole run has WEB_RUN_LIMIT (default 900). Prints "N passed, N failed";
# fails if any failed.
# Usage: tests/web/run.sh FOLDER [TEST ...]
#   FOLDER: the built page (build-web/web); TEST: layout, round, ... (default: all)
# Needs chromium and python3-websocket (scripts/web.sh --test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 FOLDER [TEST ...]" >&2; exit 2; }
# Debian's python, where python3-websocket lives (not a python of PATH's).
python=/usr/bin/python3
"$python" -c 'import websocket' 2>/dev/null \
  || { echo "FAIL: $python has no websocket module (Debian package python3-websocket)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "FAIL: chromium is not installed" >&2; exit 1; }
# Headless chromium needs no display: never let it find the user's.
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET DBUS_SESSION_BUS_ADDRESS XAUTHORITY
status=0
# -k: a run that ignores TERM (a hung chromium) is killed 10 s later.
timeout -k 10 "${WEB_RUN_LIMIT:-900}" "$python" "$here/run.py" "$@" || status=$?
[ "$status" -ne 124 ] || echo "FAIL: the browser tests outlasted ${WEB_RUN_LIMIT:-900} s" >&2
exit "$status"
