#!/usr/bin/env bash
# Whole rounds on the real window at Beginner: one won by real clicks (the
# player's first score square turns yellow), one lost without clicking (the
# computer's first square turns yellow); Start! and the level menu look locked
# during the game; New Game clears the scores; Exit ends the game with status 1.
# Every wait is for what the screen log shows, within one limit for the
# whole test (ROUND_LIMIT seconds, default 90): however slow the game runs
# (under valgrind, on a busy machine), no single step has a stretch of its own.
# Usage: test_round.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046,SC2086  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

limit=${ROUND_LIMIT:-90}
deadline=$(($(date +%s) + limit))
# within COMMAND...: polls COMMAND until it holds or the test's limit is spent.
within() { DEADLINE_SCALE=1 poll $((deadline - $(date +%s))) "$@"; }
# shown NAME COLOUR: the screen log shows NAME in that colour now.
shown() { near "$(log_value "$1" "$(log_now)")" "$2"; }

start_xvfb
open_game "$GAME"
watch_game "$3"

# Dark text pixels in the "Game Level" menu and on the Start! button.
level_dark() { count_near $(level_title_area) 000000; }
start_dark() { count_near $(start_area) 000000; }

within banner_shown || fail "no ready banner"
[ "$(level_dark)" -gt 20 ] || fail "the level menu looks locked before the game"
[ "$(start_dark)" -gt 20 ] || fail "Start! looks locked before the game"

# --- Round 1, won by clicks: the middle row. ---
started=$(log_now)
click $(start_button)
# Locked from the first Start!: both labels dimmed, the menu does not open.
level_locked() { [ "$(level_dark)" -eq 0 ]; }
within level_locked || fail "the level menu does not look locked after Start!"
[ "$(start_dark)" -eq 0 ] || fail "Start! does not look locked during the countdown"
before=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
click $(screen "$LEVEL_MENU" 12)
sleep 0.3   # give a (wrong) menu the time to map; nothing to poll for
after=$(xdotool search --onlyvisible --name '' 2>/dev/null | wc -l)
[ "$after" -eq "$before" ] || { xdotool key Escape; fail "the locked level menu opened"; }

# The board opens when the countdown shows "Start!", and the computer claims
# its first cell on that same tick: once the log shows a claim, press the
# middle row's cells. Re-take at once any cell the computer claims: the player
# is judged first on every quarter-second tick, so a complete row at that
# moment wins. A press is made again only once the log shows what the last
# one did: a second press on a red cell would take it back.
claimed() { [ -n "$(awk -v a="$started" '$2 ~ /^c[0-9]+$/ && $1 > a && $3 == "0000ff"' "$SCREEN_LOG")" ]; }
within claimed || fail "the computer never claimed a cell after Start!: the board never opened"
won=0 pressed=()
done_pressing() {
  local name
  shown you0 ffff00 && return 0
  for name in "${pressed[@]}"; do
    [ -n "$(log_changes "$name" "$at" 999999999)" ] || return 1
  done
}
while [ "$(date +%s)" -lt "$deadline" ]; do
  if shown you0 ffff00 || shown you0 ffffff; then won=1; break; fi
  args=() pressed=()
  for k in 0 1 2 3 4; do
    shown "c$((10 + k))" ff0000 && continue
    read -r x y < <(cell $((10 + k)))
    args+=(mousemove "$x" "$y" click --delay 0 1)
    pressed+=("c$((10 + k))")
  done
  at=$(log_now)
  [ ${#args[@]} -eq 0 ] || xdotool "${args[@]}"
  within done_pressing || break
done
[ "$won" -eq 1 ] || fail "a completed row did not score: the player's first square never turned yellow"
shown com0 bebebe || fail "the computer scored in a round the player won"

# --- Round 2, lost without clicking. ---
# Start! is armed again after the round; the board is locked until the banner.
start_armed() { [ "$(start_dark)" -gt 20 ]; }
within start_armed || fail "Start! was not armed again after the round"
click $(start_button)
within shown com0 ffff00 || fail "the computer's first square never turned yellow at Beginner"
shown you0 ffff00 || shown you0 ffffff || fail "the player's point was lost"

# --- New Game: every score square grey and still, the banner says so. ---
click $(new_game_button)
squares_grey() {
  local side k
  for side in you com; do
    for k in 0 1 2 3 4; do shown "$side$k" bebebe || return 1; done
  done
}
within squares_grey || fail "the score squares are not all grey after New Game"
within banner_shown || fail "no banner after New Game"

# --- Exit: status 1. ---
click $(exit_button)
wait_exit $((deadline - $(date +%s)))
[ "$EXIT_STATUS" -eq 1 ] || fail "Exit gave status $EXIT_STATUS, expected 1"
echo "PASS"
