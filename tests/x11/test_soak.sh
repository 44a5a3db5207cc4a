#!/usr/bin/env bash
# Soak: random presses all over the real window at 20 a second for a set time
# (SOAK_SECONDS: 25 by default, long enough to pass through countdowns,
# battles and pauses; an hour with bench/soak.sh), with levels,
# Start!, New Game and the About dialog among them. Afterwards the game is
# alive, still answers (a press toggles a cell in the ready phase) and its
# memory has not grown after the warm-up.
# Usage: test_soak.sh QUINTAP WMCLOSE
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2
SECONDS_TOTAL=${SOAK_SECONDS:-25}
# Memory is compared from the end of the warm-up (a sixth of a short run).
WARMUP=$((SECONDS_TOTAL >= 120 ? 20 : SECONDS_TOTAL / 6))
RANDOM=${SOAK_SEED:-$$}
echo "soak seed $RANDOM for $SECONDS_TOTAL s"

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$APP_PID/status"; }

start_xvfb
open_game "$GAME"

# One random action: mostly presses anywhere in the window except New Game
# and Exit, now and then a level, Start!, New Game or the About dialog. New
# Game is rare (one action in 200) so that games run on through countdowns,
# battles and pauses: a headless model of this mix reached a battle in all of
# 300 runs of 25 s and a pause in 99 of 100, where the former mix (whose
# random presses hit New Game too) reached a battle in 41 runs of 100 in 120 s.
act() {
  local r=$((RANDOM % 200))
  if [ "$r" -lt 6 ]; then
    click $(screen "$LEVEL_MENU" 12)                          # Game Level (opens if armed)
    click $(screen "$LEVEL_MENU" $((36 + 20 * (RANDOM % 3))))  # an item, or the board
  elif [ "$r" -lt 12 ]; then
    click $(start_button)
  elif [ "$r" -lt 13 ]; then
    click $(new_game_button)
  elif [ "$r" -lt 15 ]; then
    click $(screen "$ABOUT_MENU" 12)                          # About...
    click $(screen "$ABOUT_MENU" $((36 + 20 * (RANDOM % 2))))  # Quintap or WideStudio
    local d
    d=$(window_id "About...") || true
    if [ -n "$d" ]; then "$WMCLOSE" "$d" 2>/dev/null || true; fi    # and away again, mostly
  else
    local x=$((RANDOM % 240)) y=$((30 + RANDOM % 430))
    # Not the row of New Game and Exit (y 390..420).
    if [ "$y" -ge 385 ] && [ "$y" -le 425 ]; then y=$((y - 100)); fi
    click $(screen "$x" "$y")
  fi
}

# Warm-up: everything that loads for good on first use (the About dialog's
# font and texts, the menus) is used once before memory is compared.
for item in 0 1; do
  menu_choose "$ABOUT_MENU" "$item" 2
  poll 5 window_id "About..." || fail "the About dialog did not open"
done
"$WMCLOSE" "$(window_id "About...")"
menu_choose "$LEVEL_MENU" 0 3

start=$(date +%s)
events=0
rss_warm=""
next=$(date +%s%N)
while [ $(($(date +%s) - start)) -lt "$SECONDS_TOTAL" ]; do
  kill -0 "$APP_PID" 2>/dev/null || fail "the game died after $events events: $(cat "$X11_TMP/app.err")"
  act
  events=$((events + 1))
  if [ -z "$rss_warm" ] && [ $(($(date +%s) - start)) -ge "$WARMUP" ]; then rss_warm=$(rss_kib); fi
  # 20 a second, on a schedule rather than a fixed pause.
  next=$((next + 50000000))
  now=$(date +%s%N)
  [ "$now" -lt "$next" ] && sleep "0.$(printf '%09d' $((next - now)))"
done
kill -0 "$APP_PID" 2>/dev/null || fail "the game died at the end"

# Close any menu or dialog left open, start over and wait for the ready phase.
xdotool key Escape 2>/dev/null || true
d=$(window_id "About...") || true
[ -n "$d" ] && "$WMCLOSE" "$d"
click $(new_game_button)
# Board cleared to grey, then "Round 1 Ready" opens it: a press toggles cell 12.
read -r cx cy < <(cell 12)
poll 5 pixel_is "$cx" "$cy" bebebe || fail "New Game did not clear the board"
poll 4 banner_shown || fail "no banner after New Game"
# The board opens at the second countdown tick: press until the press takes.
took=0
for _ in $(seq 1 40); do
  click "$cx" "$cy"
  if poll 0.15 pixel_is "$cx" "$cy" ff0000; then took=1; break; fi
done
[ "$took" -eq 1 ] || fail "cell 12 does not answer a press after the soak"

rss_end=$(rss_kib)
echo "events $events, RSS after warm-up ${rss_warm} KiB, at the end ${rss_end} KiB"
[ $((rss_end - rss_warm)) -le 512 ] || fail "RSS grew by $((rss_end - rss_warm)) KiB after the warm-up"
"$WMCLOSE" "$GAME_WIN"
wait_exit 5
[ "$EXIT_STATUS" -eq 0 ] || fail "status $EXIT_STATUS at the end"
echo "PASS"
