# shellcheck shell=bash
# Its variables are read by the scripts that source it, and its small
# predicates run through poll: neither is visible from here.
# shellcheck disable=SC2034,SC2317
# What the Wine tests add to the X11 set's helpers (tests/x11/lib.sh, sourced
# here): a Wine window is an X window, and without a window manager its X
# window is the client area, so the X11 helpers' geometry holds as it is.
# run.sh gives every test a Wine prefix of its own (WINEPREFIX, a copy of one
# booted for the run, WINE_TEMPLATE) and these variables: QUINTAP_EXE, the
# game's exe; QUINTAP_SETUP, its installer. The first argument of each test
# is a command that starts the game under Wine (run.sh writes it).
# shellcheck source=tests/x11/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"

: "${WINEPREFIX:?run the Wine tests through tests/wine/run.sh}"
export WINEDEBUG=-all

# Ends what is left of this prefix's Wine (its server, explorer, services)
# before the X server goes.
wine_cleanup() {
  stop_wm
  if [ -n "$APP_PID" ]; then stop_pid "$APP_PID"; APP_PID=""; fi
  timeout 20 wineserver -k 2>/dev/null || true
  x11_cleanup
}
trap wine_cleanup EXIT

# wine_restart: ends this prefix's Wine server and waits until it is gone, so
# that the next program reads the registry afresh.
wine_restart() {
  timeout 20 wineserver -k 2>/dev/null || true
  timeout 20 wineserver -w 2>/dev/null || true
}

# wine_reg ARGS...: the registry tool, on this prefix (reg.exe's own syntax).
wine_reg() { timeout 120 wine reg "$@" >"$X11_TMP/reg.out" 2>&1 || fail "wine reg $*: $(cat "$X11_TMP/reg.out")"; }

# unix_path WINDOWS-PATH: where a path of this prefix lies on Linux.
unix_path() { timeout 60 wine winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# windows_env NAME: a Windows environment variable of this prefix (%NAME%).
windows_env() { timeout 60 wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }


# wait_ready: the game's first countdown tick has come (its ready banner):
# it has started up. A menu chosen right after the window maps can open its
# list and yet not reach the game (seen under Wine 8, two runs in eight).
wait_ready() { poll 5 banner_shown || fail "${what:+$what: }no ready banner"; }
