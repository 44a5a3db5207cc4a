#!/usr/bin/env bash
# Play on Wayland as on X11, read from a log of the screen over time: a
# click takes a cell and another gives it back; after Start! the countdown
# banner changes about once a second, the computer claims its cells at least
# 150 ms apart (its tick is 250 ms), and when it wins at Beginner its first
# score square blinks between its yellow and white every half second, in
# phase with its line of five, starting with the colour. The tolerances hold
# on a loaded machine; precision is for the benchmarks.
# Usage: test_play.sh QUINTAP VPOINTER SKIP-REASON
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
start_sway 1
open_game
watch_game

# --- Practice: a click takes a cell, the next gives it back. ---
t=$(log_now)
click $(cell 7)
poll 3 log_first c7 ff0000 "$t" || fail "a click did not take cell 7: $(log_changes c7 "$t" 999999999)"
t=$(log_first c7 ff0000 "$t")
click $(cell 7)
poll 3 log_next c7 "$t" || fail "a second click did not give cell 7 back"
[ "$(log_value c7 "$(log_next c7 "$t")")" != ff0000 ] || fail "cell 7 is still red after the second click"

# --- The countdown: "3", "2", "1", "Start!", each about a second after the last. ---
started=$(log_now)
click $(start_button)
countdown_shown() { [ "$(log_changes banner "$started" 999999999 | wc -l)" -ge 4 ]; }
poll 8 countdown_shown || fail "the countdown did not show four banners"
mapfile -t banners < <(log_changes banner "$started" 999999999 | cut -d' ' -f1)
for k in 1 2 3; do
  gap=$((banners[k] - banners[k - 1]))
  if [ "$gap" -lt 600 ] || [ "$gap" -gt 1400 ]; then fail "the countdown banner changed after $gap ms, not about a second"; fi
done

# --- The computer's walk: five claims, spaced by its tick, then its win. ---
poll 6 log_next com0 "$started" || fail "the computer did not win round 1"
won=$(log_next com0 "$started")
mapfile -t times < <(awk -v a="$started" -v b="$won" '$2 ~ /^c[0-9]+$/ {
    if ($1 > a && $1 < b && $3 == "0000ff" && last[$2] != "ffffff") print $1
    last[$2] = $3 }' "$SCREEN_LOG")
[ "${#times[@]}" -eq 5 ] || fail "${#times[@]} claims before the win, not the walk's five"
for k in 1 2 3 4; do
  [ $((times[k] - times[k - 1])) -ge 150 ] || fail "two claims $((times[k] - times[k - 1])) ms apart"
done

# --- Blinking: the square and the line, every half second, in phase. ---
line=()
for i in $(seq 0 24); do
  case $(log_value "c$i" "$won") in 0000ff | ffffff) line+=("c$i") ;; esac
done
[ ${#line[@]} -eq 5 ] || fail "the computer holds ${#line[@]} cells at its win, not its line of five"
sleep_until() { [ "$(log_now)" -ge "$1" ]; }
poll 4 sleep_until $((won + 2600)) || fail "the log's clock stopped"
to=$((won + 2600))
[ "$(log_value com0 "$won")" = ffff00 ] || fail "com0 shows #$(log_value com0 "$won"), not yellow, when it starts to blink"
for name in com0 "${line[@]}"; do
  colour=0000ff
  [ "$name" = com0 ] && colour=ffff00
  log_changes "$name" "$won" "$to" | awk -v from="$won" -v c="$colour" -v what="$name" '
    { if ($2 != c && $2 != "ffffff") { print what ": #" $2 " at " $1 " ms, neither its colour nor white"; bad = 1 }
      gap = $1 - (NR == 1 ? from : last)
      if (gap < 300 || gap > 750) { print what ": a change " gap " ms after the last, not half a second"; bad = 1 }
      last = $1 }
    END { if (NR < 3) { print what ": " NR " changes, it does not blink"; bad = 1 }
          exit bad }' >&2 || fail "$name does not blink as it should"
  # In phase with the square: each change within 60 ms of the square's.
  paste <(log_changes com0 "$won" "$to" | cut -d' ' -f1) <(log_changes "$name" "$won" "$to" | cut -d' ' -f1) \
    | awk -v what="$name" '{ d = $1 - $2; if ($2 == "" || d < -60 || d > 60) { print what " is out of phase at " $1 " ms"; bad = 1 } }
                           END { exit bad }' >&2 || fail "$name does not blink in phase with com0"
done
echo "PASS"
