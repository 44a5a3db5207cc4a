#!/usr/bin/env bash
# Whole rounds on the real window at Beginner: one won by real clicks (the
# player's first score square turns yellow), one lost without clicking (the
# computer's first square turns yellow); Start! and the level menu look locked
# during the game; New Game clears the scores; Exit ends the game with status 1.
# Usage: test_round.sh QUINTAP WMCLOSE
# shellcheck disable=SC2046,SC2086  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

start_xvfb
open_game "$GAME"

YOU0=$(score_square you 0)   # the player's first score square
COM0=$(score_square com 0)   # the computer's first score square
# Dark text pixels in the "Game Level" menu and on the Start! button.
level_dark() { count_near $(level_title_area) 000000; }
start_dark() { count_near $(start_area) 000000; }

# Scored squares blink yellow and white: wait until one shows yellow.
wait_yellow() {
  # shellcheck disable=SC2086
  poll "$1" pixel_is $2 ffff00 || fail "$3"
}

poll 3 banner_shown || fail "no ready banner"
[ "$(level_dark)" -gt 20 ] || fail "the level menu looks locked before the game"
[ "$(start_dark)" -gt 20 ] || fail "Start! looks locked before the game"

# --- Round 1, won by clicks: the middle row. ---
click $(start_button)
# Locked from the first Start!: both labels dimmed, the menu does not open.
level_locked() { [ "$(level_dark)" -eq 0 ]; }
poll 2 level_locked || fail "the level menu does not look locked after Start!"
[ "$(start_dark)" -eq 0 ] || fail "Start! does not look locked during the countdown"
before=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
click $(screen "$LEVEL_MENU" 12)
sleep 0.3   # give a (wrong) menu the time to map; nothing to poll for
after=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
[ "$after" -eq "$before" ] || { xdotool key Escape; fail "the locked level menu opened"; }

# The colours of the middle row's five cells, from one grab of the screen.
row_colours() {
  import -window root -crop "200x1+$(screen 20 170 | tr ' ' +)" -depth 8 txt:- 2>/dev/null \
    | awk -F'[,:]' '$1 == 20 || $1 == 60 || $1 == 100 || $1 == 140 || $1 == 180' \
    | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'
}

# The board opens when the countdown shows "Start!" and the computer claims
# its first cell on that same tick: press the row's first cell until it takes
# (presses during the countdown are ignored), then the other four at once.
read -r x y < <(cell 10)
opened=0
for _ in $(seq 1 60); do
  click "$x" "$y"
  if poll 0.15 pixel_is "$x" "$y" ff0000; then opened=1; break; fi
done
[ "$opened" -eq 1 ] || fail "the board never opened after Start!"
# Re-take at once any cell the computer claims: the player is judged first on
# every quarter-second tick, so a complete row at that moment wins. After a
# burst, wait until it shows: a second press would take a cell back.
row_red() {
  local colour n=0
  while read -r colour; do near "$colour" ff0000 && n=$((n + 1)); done < <(row_colours)
  [ "$n" -eq 5 ]
}
won=0
for _ in $(seq 1 100); do
  if pixel_is $YOU0 ffff00 || pixel_is $YOU0 ffffff; then won=1; break; fi
  args=()
  k=0
  while read -r colour; do
    near "$colour" ff0000 || { read -r x y < <(cell $((10 + k))); args+=(mousemove "$x" "$y" click --delay 0 1); }
    k=$((k + 1))
  done < <(row_colours)
  if [ ${#args[@]} -gt 0 ]; then
    xdotool "${args[@]}"
    poll 0.3 row_red || true
  fi
done
[ "$won" -eq 1 ] || fail "a completed row did not score: the player's first square never turned yellow"
pixel_is $COM0 bebebe || fail "the computer scored in a round the player won"

# --- Round 2, lost without clicking. ---
# Start! is armed again after the round; the board is locked until the banner.
start_armed() { [ "$(start_dark)" -gt 20 ]; }
poll 10 start_armed || fail "Start! was not armed again after the round"
click $(start_button)
wait_yellow 12 "$COM0" "the computer's first square never turned yellow at Beginner"
pixel_is $YOU0 ffff00 || pixel_is $YOU0 ffffff || fail "the player's point was lost"

# --- New Game: every score square grey and still, the banner says so. ---
click $(new_game_button)
for k in 0 1 2 3 4; do
  expect_pixel $(score_square you "$k") bebebe "the player's score square $k after New Game" 5
  expect_pixel $(score_square com "$k") bebebe "the computer's score square $k after New Game" 5
done
poll 5 banner_shown || fail "no banner after New Game"

# --- Exit: status 1. ---
click $(exit_button)
wait_exit 5
[ "$EXIT_STATUS" -eq 1 ] || fail "Exit gave status $EXIT_STATUS, expected 1"
echo "PASS"
