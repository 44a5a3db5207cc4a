#!/usr/bin/env bash
# Takes the README's screenshot of the real window under a private Xvfb:
# the board after the first ready banner, with a few practice clicks.
# Usage: scripts/screenshot.sh [QUINTAP-BINARY] [OUTPUT.png]
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/x11/lib.sh"
GAME=${1:-$root/build/quintap}
OUT=${2:-$root/docs/screenshot.png}
[ -x "$GAME" ] || fail "no game binary at $GAME (build it first: ./run.sh or cmake --build build)"

start_xvfb
start_app "$GAME"
id=$(wait_window "Quintap Ver.1.00")
win_origin "$id"
poll 3 has_colour $((WX + 22)) $((WY + 312)) 196 26 00ff00 20 || fail "the ready banner did not show"
# Practice moves: a diagonal of the player's red.
for i in 0 6 12 18; do
  click $((WX + 40 + 40 * (i % 5))) $((WY + 90 + 40 * (i / 5)))
done
expect_pixel $((WX + 160)) $((WY + 210)) ff0000 "the last practice cell"
mkdir -p "$(dirname "$OUT")"
import -window "$id" "$OUT"
echo "wrote $OUT"
