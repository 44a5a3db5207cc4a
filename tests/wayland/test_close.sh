#!/usr/bin/env bash
# The compositor's close request (xdg_toplevel.close, what a title bar's
# close button or a logout sends) ends the game with status 0: at rest, and
# while a menu's list is open (Game Level's, About...'s), which holds FLTK's
# grab.
# Usage: test_close.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"

# what is open when the request comes: nothing, or the list of the menu at x
for open in - "$LEVEL_MENU" "$ABOUT_MENU"; do
  what="a close request"
  [ "$open" = - ] || what="$what with the list at x $open open"
  start_sway 1
  open_game
  [ "$open" = - ] || open_list "$open"
  id=$(window_info "Quintap Ver.1.00" | cut -d' ' -f6)
  swaymsg -q "[con_id=$id] kill" || fail "$what: sway could not ask the window to close"
  wait_exit 5
  [ "$EXIT_STATUS" -eq 0 ] || fail "$what: the game ended with status $EXIT_STATUS: $(cat "$WL_TMP/app.err")"
  [ ! -s "$WL_TMP/app.err" ] || fail "$what: the game said: $(cat "$WL_TMP/app.err")"
  stop_desktop
done
echo "PASS"
