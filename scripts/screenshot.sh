#!/usr/bin/env bash
# Takes the README's screenshot of the real window under a private Xvfb:
# a battle at Beginner, a few cells the player's, a few the computer's.
# Usage: scripts/screenshot.sh [QUINTAP-BINARY] [OUTPUT.png]
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/x11/lib.sh"
GAME=${1:-$root/build/quintap}
OUT=${2:-$root/docs/screenshot.png}
[ -x "$GAME" ] || fail "no game binary at $GAME (build it first: ./run.sh or cmake --build build)"

start_xvfb
open_game "$GAME"
poll 3 banner_shown || fail "the ready banner did not show"
# shellcheck disable=SC2046  # "X Y", split on purpose
click $(start_button)
# Presses count once the countdown has shown "Start!".
read -r x y < <(cell 6)
for _ in $(seq 1 40); do
  click "$x" "$y"
  poll 0.15 pixel_is "$x" "$y" ff0000 && break
done
for i in 12 18; do
  read -r x y < <(cell "$i")
  click "$x" "$y"
done
# A moment when the computer holds two or three cells and nobody has scored:
# count the cells whose centre is its blue, in one grab of the board.
blue_cells() {
  import -window root -crop "200x200+$(screen 20 70 | tr ' ' +)" -depth 8 txt:- 2>/dev/null \
    | awk -F'[,: ]+' '$1 % 40 == 20 && $2 % 40 == 20' | grep -ci '#0000FF'
}
two_blue() { [ "$(blue_cells)" -ge 2 ]; }
poll 3 two_blue || fail "the computer did not move"
mkdir -p "$(dirname "$OUT")"
import -window "$GAME_WIN" "$OUT"
echo "wrote $OUT"
