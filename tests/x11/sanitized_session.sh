#!/usr/bin/env bash
# The game built with QUINTAP_SANITIZE through a short session on the real
# window (both About texts, a battle, New Game, Exit): Exit's status 1 and
# nothing on stderr. AddressSanitizer and UndefinedBehaviorSanitizer stop the
# game at their first report, a leak turns Exit's status into 23;
# lsan.supp lists what FLTK, Xft and fontconfig keep by design.
# Registered only in a sanitized build (the other real-window tests are not).
# Usage: sanitized_session.sh QUINTAP WMCLOSE
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

export ASAN_OPTIONS=fast_unwind_on_malloc=0:detect_leaks=1:exitcode=23
here=$(cd "$(dirname "$0")" && pwd)
export LSAN_OPTIONS=suppressions=$here/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

start_xvfb
open_game "$GAME"
poll 10 banner_shown || fail "no ready banner"
for item in 0 1; do
  menu_choose "$ABOUT_MENU" "$item" 2
  poll 10 window_id "About..." || fail "the About dialog did not open"
done
"$WMCLOSE" "$(window_id "About...")"
click $(start_button)
poll 10 has_colour $(screen_area 20 70 200 200) 0000ff 100 || fail "the battle did not begin"
click $(new_game_button)
poll 10 banner_shown || fail "no banner after New Game"
click $(exit_button)
wait_exit 20
[ "$EXIT_STATUS" -eq 1 ] || fail "Exit gave status $EXIT_STATUS, expected 1: $(cat "$X11_TMP/app.err")"
[ ! -s "$X11_TMP/app.err" ] || fail "the sanitized game reported: $(cat "$X11_TMP/app.err")"
echo "PASS"
