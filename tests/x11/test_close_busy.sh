#!/usr/bin/env bash
# The window manager's close box ends the game with status 0 whatever is going
# on: with the About dialog open, and in the middle of a battle. Nothing of the
# game is left running afterwards.
# Usage: test_close_busy.sh QUINTAP WMCLOSE
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

close_and_expect_zero() {  # id, what
  local pid=$APP_PID
  "$WMCLOSE" "$1" || fail "$2: could not send the close request"
  wait_exit 5
  [ "$EXIT_STATUS" -eq 0 ] || fail "$2: status $EXIT_STATUS"
  ! kill -0 "$pid" 2>/dev/null || fail "$2: the process is still there"
  [ -z "$(pgrep -P "$pid" 2>/dev/null)" ] || fail "$2: children left running"
  [ -z "$(window_id "About...")" ] || fail "$2: the About dialog is still mapped"
}

start_xvfb

# With the About dialog open.
open_game "$GAME"
menu_choose "$ABOUT_MENU" 0 2   # About... > Quintap
poll 5 window_id "About..." || fail "the About dialog did not open"
close_and_expect_zero "$GAME_WIN" "close with the About dialog open"

# In the middle of a battle: the banner counts down from "9" in green.
open_game "$GAME"
poll 3 banner_shown || fail "no ready banner"
click $(start_button)
# Countdown (3 s) and "Start!", then the battle: the computer's blue appears on the board.
poll 8 has_colour $(screen_area 20 70 200 200) 0000ff 100 || fail "the battle did not begin"
close_and_expect_zero "$GAME_WIN" "close during a battle"
echo "PASS"
