#!/usr/bin/env bash
# Which display the game opens: a compositor only where WAYLAND_DISPLAY names
# one that answers and offers input (a seat), and FLTK_BACKEND is not x11.
# Here no X server exists, so every other case must end at once with one line
# of the game's own, naming both display systems, and status 1, where a game on
# the compositor would run on, FLTK would print lines of its own or crash:
# FLTK_BACKEND=x11 with a live compositor, no WAYLAND_DISPLAY although a
# compositor answers at the default name (wayland-0, which FLTK would try by
# itself), a WAYLAND_DISPLAY that names nothing, one whose socket a crashed
# compositor left behind (the file is there, nobody listens), and one that
# names a compositor without a seat (weston's headless backend). With an X
# server there too, that last one opens on X11.
# Usage: test_display.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"
start_sway 1
live=$WAYLAND_DISPLAY
[ -e "$XDG_RUNTIME_DIR/wayland-0" ] || ln -s "$XDG_RUNTIME_DIR/$live" "$XDG_RUNTIME_DIR/wayland-0"
# A compositor killed under its socket: the file stays, nobody listens.
start_weston wl-crashed
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
WESTON_PID=""
[ -S "$XDG_RUNTIME_DIR/wl-crashed" ] || fail "the killed weston took its socket along"
start_weston wl-seatless

none="no X display (DISPLAY is not set)"
# name|environment (env arguments)|what the one line says
cases=(
  "FLTK_BACKEND=x11 with a live compositor|FLTK_BACKEND=x11 WAYLAND_DISPLAY=$live|FLTK_BACKEND=x11 asks for X11, and $none"
  "no WAYLAND_DISPLAY, a compositor at wayland-0|-u WAYLAND_DISPLAY|no Wayland compositor (WAYLAND_DISPLAY is not set), and $none"
  "WAYLAND_DISPLAY naming no compositor|WAYLAND_DISPLAY=wayland-none|no Wayland compositor at \"wayland-none\", and $none"
  "a crashed compositor's socket|WAYLAND_DISPLAY=wl-crashed|no Wayland compositor at \"wl-crashed\", and $none"
  "a compositor without a seat|WAYLAND_DISPLAY=wl-seatless|the Wayland compositor at \"wl-seatless\" offers no input (no seat), and $none"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what envs says <<<"$row"
  # shellcheck disable=SC2086  # the env arguments, split on purpose
  QUINTAP_WRAPPER="env -u DISPLAY $envs" start_app
  wait_exit 5
  [ "$EXIT_STATUS" -eq 1 ] || fail "$what: status $EXIT_STATUS, not 1: $(cat "$WL_TMP/app.err")"
  lines=$(wc -l <"$WL_TMP/app.err")
  [ "$lines" -eq 1 ] || fail "$what: $lines lines on stderr: $(cat "$WL_TMP/app.err")"
  [ "$(cat "$WL_TMP/app.err")" = "Quintap: $says" ] \
    || fail "$what: the line is not \"Quintap: $says\": $(cat "$WL_TMP/app.err")"
  echo "$what: $(cat "$WL_TMP/app.err")"
done

# No seat, but an X server: the game opens there.
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/deps.sh test)"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$WL_TMP/xdisplay" 2>"$WL_TMP/xvfb.log" &
OTHER_PIDS+=($!)
poll 10 test -s "$WL_TMP/xdisplay" || fail "Xvfb did not start: $(tail -n 3 "$WL_TMP/xvfb.log")"
xdisplay=:$(cat "$WL_TMP/xdisplay")
# As the X11 set does: the number is out, the server answers, and it does
# not reset when that first client leaves (-noreset).
poll 10 env DISPLAY="$xdisplay" xdpyinfo || fail "no connection to Xvfb on $xdisplay: $(tail -n 3 "$WL_TMP/xvfb.log")"
QUINTAP_WRAPPER="env DISPLAY=$xdisplay WAYLAND_DISPLAY=wl-seatless" start_app
# Read whole, then searched: grep -q on a pipe may kill the writer early.
on_x() {
  local tree
  tree=$(DISPLAY=$xdisplay xwininfo -root -tree 2>/dev/null) && grep -qF '"Quintap Ver.1.00"' <<<"$tree"
}
poll 10 on_x || fail "without a seat, the game did not open on the X display $xdisplay: $(cat "$WL_TMP/app.err")"
kill -0 "$APP_PID" || fail "the game ended on X11"
echo "a compositor without a seat and an X server: the game's window is on X11 ($xdisplay)"
echo "PASS"
