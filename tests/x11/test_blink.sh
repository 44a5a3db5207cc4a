#!/usr/bin/env bash
# Blinking on the real window, read from a log of the screen over time: after
# a round the computer wins at Beginner, its line and its newly lit score
# square alternate between their colour and white every half second, in
# phase, starting with their colour; the cells stop at the next ready banner,
# the square at the next Start! (pressed while it shows white) in its colour.
# At game over (five rounds) the computer's colour square blinks; after New
# Game nothing blinks.
# Usage: test_blink.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
open_watched_game "$1" "$3"

# expect_blink FROM TO COLOUR NAME: in (FROM, TO) NAME shows COLOUR and white
# by turns, starting with COLOUR at FROM and changing every half second
# (300-750 ms apart, as far as the log can tell: wide enough for a loaded
# machine).
expect_blink() {
  [ "$(log_value "$4" "$1")" = "$3" ] || fail "$4 shows #$(log_value "$4" "$1"), not #$3, when it starts to blink"
  log_changes "$4" "$1" "$2" | awk -v from="$1" -v c="$3" -v what="$4" '
    BEGIN { last = from; lastSince = from }
    { if ($2 != c && $2 != "ffffff") { print what ": #" $2 " at " $1 " ms, neither its colour nor white"; bad = 1 }
      gap = $1 - last
      if ($1 - lastSince < 300 || $3 - last > 750) { print what ": a change " gap " ms after the last, not half a second"; bad = 1 }
      last = $1; lastSince = $3 }
    END { if (NR < 3) { print what ": " NR " changes, it does not blink"; bad = 1 }
          exit bad }' >&2 || fail "$4 does not blink as it should (from $1 to $2 ms)"
}

# expect_in_phase FROM TO NAME...: in (FROM, TO) every NAME turns white and
# back when the first one does (within 60 ms, as far as the log can tell).
expect_in_phase() {
  local from=$1 to=$2 lead=$3 name
  shift 3
  log_changes "$lead" "$from" "$to" >"$X11_TMP/lead"
  for name in "$@"; do
    log_changes "$name" "$from" "$to" | awk -v what="$name" -v lead="$lead" '
      NR == FNR { t[FNR] = $1; s[FNR] = $3; w[FNR] = ($2 == "ffffff"); n = FNR; next }
      { m = FNR; d = $3 - t[FNR]; if (s[FNR] - $1 > d) d = s[FNR] - $1
        if (FNR > n || ($2 == "ffffff") != w[FNR] || d > 60) { print what " is out of phase with " lead " at " $1 " ms"; bad = 1 } }
      END { if (m != n) { print what " changed " m " times, " lead " " n; bad = 1 }
            exit bad }' "$X11_TMP/lead" - >&2 || fail "$name does not blink in phase with $lead"
  done
}

# expect_still FROM TO COLOUR NAME...: each NAME shows COLOUR all through (FROM, TO).
expect_still() {
  local from=$1 to=$2 colour=$3 name
  shift 3
  for name in "$@"; do
    [ "$(log_value "$name" "$from")" = "$colour" ] || fail "$name shows #$(log_value "$name" "$from"), not #$colour, at $from ms"
    [ -z "$(log_changes "$name" "$from" "$to")" ] || fail "$name still changes after $from ms: $(log_changes "$name" "$from" "$to" | sed -n 1,3p)"
  done
}

# --- Round 1: the computer's line and first score square. ---
started=$(log_now)
click $(start_button)
# The win: the first change of the computer's first score square (to its
# yellow, the first colour of the blink).
poll 8 log_next com0 "$started" || fail "the computer did not win round 1"
won=$(log_next com0 "$started")
line=()
for i in $(seq 0 24); do
  case $(log_value "c$i" "$won") in 0000ff | ffffff) line+=("c$i") ;; esac
done
[ ${#line[@]} -eq 5 ] || fail "the computer holds ${#line[@]} cells at its win, not its line of five"
# The ready banner comes at the third countdown tick after the win (its
# own banner changed with the win).
poll 5 log_next banner $((won + 1000)) || fail "no ready banner after the round"
ready=$(log_next banner $((won + 1000)))
expect_blink "$won" "$ready" ffff00 com0
for c in "${line[@]}"; do expect_blink "$won" "$ready" 0000ff "$c"; done
expect_in_phase "$won" "$ready" com0 "${line[@]}"

# The cells stop at the banner and keep their colour; the square blinks on until Start!.
# Start! is pressed while the square shows white: only a repaint when it
# stops blinking brings its yellow back.
sleep 1.6
now=$(log_now)
poll 3 log_first com0 ffffff "$now" >/dev/null || fail "the score square did not turn white after $now ms"
pressed=$(log_now)
click $(start_button)
expect_still $((ready + 100)) "$pressed" 0000ff "${line[@]}"
[ "$(log_changes com0 "$ready" "$pressed" | wc -l)" -ge 2 ] || fail "the score square stopped blinking before Start!"
# Start! clears the board; the square stops in the same stroke. Timed by the
# log, not by the click: a busy machine may take a while to handle it.
poll 5 log_next "${line[0]}" "$pressed" || fail "Start! did not clear the board"
cleared=$(log_next "${line[0]}" "$pressed")
sleep 1.6
expect_still $((cleared + 50)) "$(log_now)" ffff00 com0

# --- Rounds 2 to 5 at once: Start! whenever the computer has scored. ---
for k in 1 2 3 4; do
  poll 10 log_first "com$k" ffff00 >/dev/null || fail "the computer did not win round $((k + 1))"
  [ "$k" -eq 4 ] || click $(start_button)
done
over=$(log_first com4 ffff00)
sleep 2.2
expect_blink "$over" "$(log_now)" 0000ff com
expect_still "$over" "$(log_now)" ff0000 you

# --- New Game: nothing blinks over two seconds. ---
pressed=$(log_now)
click $(new_game_button)
# Counted from its "New Game" banner, as the log saw it.
poll 5 log_next banner "$pressed" || fail "New Game did not change the banner"
reset=$(log_next banner "$pressed")
sleep 2.3
blinked=$(awk -v a=$((reset + 50)) '$1 >= a && $3 == "ffffff" && $2 != "banner" { print $2 }' "$SCREEN_LOG" | sort -u)
[ -z "$blinked" ] || fail "after New Game these still blink: $(tr '\n' ' ' <<<"$blinked")"
echo "PASS"
