#!/usr/bin/env bash
# As-installed test of the game (debian/tests/control runs it): the installed
# binary under a private Xvfb opens its window with its title, a click during
# a round takes a cell, and Exit ends the game with status 1.
# Usage: installed_game.sh [GAME]   (default /usr/games/quintap)
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/../x11/lib.sh"
GAME=${1:-/usr/games/quintap}
[ -x "$GAME" ] || fail "$GAME is not installed"

start_xvfb
open_game "$GAME"
echo "ok: $GAME opened its window \"Quintap Ver.1.00\""
poll 5 banner_shown || fail "no ready banner"

# Presses during the countdown are ignored: press one cell until it turns the
# player's red. It is not red before.
read -r x y < <(cell 12)
! pixel_is "$x" "$y" ff0000 || fail "cell 12 is red before any click"
click $(start_button)
taken=0
for _ in $(seq 1 60); do
  click "$x" "$y"
  if poll 0.15 pixel_is "$x" "$y" ff0000; then taken=1; break; fi
done
[ "$taken" -eq 1 ] || fail "clicking cell 12 never took it (pixel #$(pixel "$x" "$y"))"
echo "ok: a click took cell 12"

click $(exit_button)
wait_exit 5
[ "$EXIT_STATUS" -eq 1 ] || fail "Exit gave status $EXIT_STATUS, expected 1"
echo "ok: Exit ended the game with status 1"
echo "PASS: the installed game"
