#!/usr/bin/env bash
# Which display the game opens: a compositor only where WAYLAND_DISPLAY names
# one that answers and FLTK_BACKEND is not x11. Here no X server exists, so
# every other case must end at once with one line and status 1, where a
# game on the compositor would run on: FLTK_BACKEND=x11 with a live compositor, no
# WAYLAND_DISPLAY although a compositor answers at the default name
# (wayland-0, which FLTK would try by itself), and a WAYLAND_DISPLAY that
# names no compositor.
# Usage: test_display.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"
start_sway 1
live=$WAYLAND_DISPLAY
[ -e "$XDG_RUNTIME_DIR/wayland-0" ] || ln -s "$XDG_RUNTIME_DIR/$live" "$XDG_RUNTIME_DIR/wayland-0"

# name|environment (env arguments)|what the one line says
cases=(
  "FLTK_BACKEND=x11 with a live compositor|FLTK_BACKEND=x11 WAYLAND_DISPLAY=$live|cannot open the X display"
  "no WAYLAND_DISPLAY, a compositor at wayland-0|-u WAYLAND_DISPLAY|cannot open the X display"
  "WAYLAND_DISPLAY naming no compositor|WAYLAND_DISPLAY=wayland-none|no Wayland compositor at \"wayland-none\" and no X display"
)
for row in "${cases[@]}"; do
  IFS='|' read -r what envs says <<<"$row"
  # shellcheck disable=SC2086  # the env arguments, split on purpose
  QUINTAP_WRAPPER="env -u DISPLAY $envs" start_app
  wait_exit 5
  [ "$EXIT_STATUS" -eq 1 ] || fail "$what: status $EXIT_STATUS, not 1"
  lines=$(wc -l <"$WL_TMP/app.err")
  [ "$lines" -eq 1 ] || fail "$what: $lines lines on stderr: $(cat "$WL_TMP/app.err")"
  grep -qF "$says" "$WL_TMP/app.err" || fail "$what: the line does not say \"$says\": $(cat "$WL_TMP/app.err")"
  echo "$what: $(cat "$WL_TMP/app.err")"
done
echo "PASS"
