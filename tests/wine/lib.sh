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

# menu_choose X INDEX COUNT, as the X11 helper, but clicking only once the
# list's window is mapped: Wine creates it first and maps it a little later
# (long on the process's first list), and a click in between lands on the
# window below, which closes the list unchosen.
menu_choose() {
  local before list info lx ly lh
  before=$(top_windows)
  click $((WX + $1)) $((WY + 12))
  new_list() {
    local w
    for w in $(comm -13 <(echo "$before") <(top_windows)); do
      if xwininfo -id "$w" 2>/dev/null | grep -q IsViewable; then echo "$w"; return 0; fi
    done
    return 1
  }
  poll 5 new_list || fail "the menu at x $1 did not open"
  list=$(new_list)
  info=$(xwininfo -id "$list")
  lx=$(sed -n 's/.*Absolute upper-left X: *\([0-9-]*\).*/\1/p' <<<"$info")
  ly=$(sed -n 's/.*Absolute upper-left Y: *\([0-9-]*\).*/\1/p' <<<"$info")
  lh=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
  click $((lx + 20)) $((ly + lh * (2 * $2 + 1) / (2 * $3)))
  unmapped() { ! xwininfo -id "$list" 2>/dev/null | grep -q IsViewable; }
  poll 5 unmapped || fail "the menu list stayed open"
}
