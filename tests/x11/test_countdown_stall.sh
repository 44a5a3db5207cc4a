#!/usr/bin/env bash
# The game stopped in a countdown keeps its one-second banners whole: read
# from a log of the screen, every banner change after the game runs again
# comes at least 0.85 s after the one before, up to the round's result. The
# stops, one a round, are a quarter second apart in length, so that the game
# wakes at each phase of its quarter-second tick against the second.
# Usage: test_countdown_stall.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
open_watched_game "$1" "$3"

# past MS: the log's clock has reached MS.
past() { [ "$(log_now)" -ge "$1" ]; }

k=0
for stall in 1.6 1.85 2.1 2.35; do
  what="a stop of $stall s"
  started=$(log_now)
  click $(start_button)   # armed from the last round's result on
  # A third of a second into "3", the countdown's first banner.
  poll 5 log_next banner "$started" || fail "$what: Start! showed no countdown"
  three=$(log_next banner "$started")
  poll 3 past $((three + 300)) || fail "$what: the log's clock stands still"
  kill -STOP "$APP_PID"
  stopped=$(log_now)
  sleep "$stall"
  resumed=$(log_now)
  kill -CONT "$APP_PID"
  [ "$(log_changes banner "$three" "$stopped" | wc -l)" -le 1 ] \
    || fail "$what: the stop came after the countdown's second banner; nothing was tested"

  # The result comes on the battle's tick, with the computer's score square.
  poll 12 log_next "com$k" "$started" || fail "$what: the computer did not win the round"
  won=$(log_next "com$k" "$started")
  read -r prev _ prev_since < <(log_changes banner "$started" "$resumed" | tail -n1)
  shown=()
  while read -r t _ since; do
    # The longest the banner can have shown: the log may have seen either
    # change late.
    most=$((t - prev_since))
    [ "$most" -ge 850 ] || fail "$what: a banner showed for $((t - prev)) ms, $most at most (from $prev to $t ms; the game ran again at $resumed ms)"
    shown+=("$((t - prev))")
    prev=$t prev_since=$since
  done < <(log_changes banner "$resumed" $((won - 50)))
  # The first change after the stop ends the banner the stop stretched; the
  # next ones are what the stop could have shortened.
  [ "${#shown[@]}" -ge 3 ] || fail "$what: only ${#shown[@]} banner changes between the stop and the result"
  echo "$what: after it, banners stayed ${shown[*]:1} ms"
  k=$((k + 1))
done
echo "PASS"
