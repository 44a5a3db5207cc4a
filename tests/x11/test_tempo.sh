#!/usr/bin/env bash
# Tempo on the real window, read from a log of the screen over time: the
# countdown banner changes about once a second, and the computer never claims
# two cells less than 150 ms apart (a tick is 250 ms), neither in a plain
# round nor after the game was stopped for 0.9 s in the middle of a battle.
# Then, with the game stopped for 170 ms at a time, over and over, through two
# more rounds (so that most wake-ups come late), the countdown's banners stay
# on the one-second grid of the first: lateness is not carried forward.
# The tolerances hold on a loaded machine; precision is for the benchmarks.
# Usage: test_tempo.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
open_watched_game "$1" "$3"

# claims FROM TO: "MS SINCE" (as the log has them) for each time a cell
# turned the computer's blue, in order (a blinking cell coming back from
# white is no claim).
claims() {
  awk -v a="$1" -v b="$2" '$2 ~ /^c[0-9]+$/ {
      if ($1 > a && $1 < b && $3 == "0000ff" && last[$2] != "ffffff") print $1, $4
      last[$2] = $3 }' "$SCREEN_LOG"
}

# expect_spaced WHAT CLAIMS...: no two of the claims surely less than 150 ms
# apart (the log may have seen the first one late).
expect_spaced() {
  local what=$1 prev="" prev_since="" t since c
  shift
  for c in "$@"; do
    read -r t since <<<"$c"
    [ -z "$prev" ] || [ $((t - prev_since)) -ge 150 ] \
      || fail "$what: two claims $((t - prev)) ms apart, $((t - prev_since)) at most (at $prev and $t ms)"
    prev=$t prev_since=$since
  done
}

# --- Round 1: the countdown and the walk at Beginner. ---
started=$(log_now)
click $(start_button)
# "3", "2", "1", "Start!": four banners, each about a second after the last.
countdown_shown() { [ "$(log_changes banner "$started" 999999999 | wc -l)" -ge 4 ]; }
poll 8 countdown_shown || fail "the countdown did not show four banners"
mapfile -t banners < <(log_changes banner "$started" 999999999 | sed -n 1,4p | cut -d' ' -f1)
mapfile -t since < <(log_changes banner "$started" 999999999 | sed -n 1,4p | cut -d' ' -f3)
# between K J LOW HIGH: banners K and J were LOW to HIGH ms apart, as far as
# the log can tell (it may have seen either late).
between() {
  local most=$((banners[$2] - since[$1])) least=$((since[$2] - banners[$1]))
  [ "$most" -ge "$3" ] && [ "$least" -le "$4" ]
}
for k in 1 2 3; do
  between $((k - 1)) "$k" 600 1400 || fail "the countdown banner changed after $((banners[k] - banners[k - 1])) ms, not about a second"
done
between 0 3 2600 3400 || fail "three countdown steps took $((banners[3] - banners[0])) ms, not about three seconds"

poll 6 log_next com0 "$started" || fail "the computer did not win round 1"
won=$(log_next com0 "$started")
mapfile -t times < <(claims "$started" "$won")
[ "${#times[@]}" -eq 5 ] || fail "round 1: ${#times[@]} claims before the win, not the walk's five"
expect_spaced "round 1" "${times[@]}"

# --- Round 2: the game stopped for 0.9 s after the computer's first claim. ---
started=$(log_now)
click $(start_button)   # in the pause: the countdown begins at once
first_claim() { claims "$started" 999999999 | sed -n 1p | grep .; }
poll 8 first_claim >/dev/null || fail "the computer made no claim in round 2"
kill -STOP "$APP_PID"
stopped=$(log_now)
sleep 0.9
kill -CONT "$APP_PID"
poll 6 log_next com1 "$started" || fail "the computer did not win round 2 after the stop"
won=$(log_next com1 "$started")
mapfile -t times < <(claims "$started" "$won")
after=0
for t in "${times[@]}"; do [ "${t%% *}" -le "$stopped" ] || after=$((after + 1)); done
[ "$after" -ge 2 ] || fail "round 2: $after claims after the stop; the stop did not fall in the walk"
expect_spaced "round 2, after a stop of 0.9 s" "${times[@]}"

# --- Rounds 3 and 4: the game stopped in short bursts all through. ---
# burst_stops PID SECONDS: stops PID for 170 ms at a time, 90 to 130 ms
# apart, for SECONDS; prints how many stops it made. A clock that counted
# each deadline from its late wake-up would wake each time in the next stop,
# 10 to 50 ms late again.
burst_stops() {
  local end=$((SECONDS + $2)) n=0
  while [ "$SECONDS" -lt "$end" ]; do
    kill -STOP "$1" 2>/dev/null || break
    sleep 0.17
    kill -CONT "$1" 2>/dev/null || break
    n=$((n + 1))
    sleep "$(printf '0.%03d' $((90 + RANDOM % 41)))"
  done
  kill -CONT "$1" 2>/dev/null || true
  echo "$n"
}
started=$(log_now)
burst_stops "$APP_PID" 16 >"$X11_TMP/stops" &
stopper=$!
click $(start_button)
poll 12 log_next com2 "$started" || fail "the computer did not win round 3 while stopped in bursts"
won3=$(log_next com2 "$started")
click $(start_button)   # in the pause: the countdown begins at the next second
poll 12 log_next com3 "$won3" || fail "the computer did not win round 4 while stopped in bursts"
won4=$(log_next com3 "$won3")
# The next round's banner, at the third second after the win.
poll 8 log_next banner $((won4 + 1000)) || fail "no ready banner after round 4"
ready=$(log_next banner $((won4 + 1000)))
wait "$stopper"
[ "$(cat "$X11_TMP/stops")" -ge 40 ] || fail "only $(cat "$X11_TMP/stops") stops in 16 s: the game was hardly loaded"
# The countdown's banners up to the next ready banner, without the results
# (a battle tick's, on the quarter-second grid). Each change, as far as the
# log can tell, is late on the grid of the first by at most a stop and a
# repaint: 300 ms.
log_changes banner "$started" $((ready + 1)) \
  | awk -v r="$won3" -v s="$won4" '($1 < r - 100 || $1 > r + 150) && ($1 < s - 100 || $1 > s + 150)' \
  | awk 'NR == 1 { t0 = $1; most = -1000 }
         NR > 1 { n += int(($1 - prev) / 1000 + 0.5); off = $3 - t0 - 1000 * n; if (off > most) most = off
           if (off > 300 && !bad) { printf "the banner changed at %d ms, %d ms after its second on the grid of the first (%d ms); ", $1, off, t0; bad = 1 } }
         { prev = $1 } END { if (NR < 6) { printf "%d countdown banners in two rounds; ", NR; bad = 1 }
                             printf "%d banners over %d s, at most %d ms off the grid\n", NR, n, most; exit bad }' >"$X11_TMP/grid" \
  || fail "under load the countdown left its one-second grid: $(cat "$X11_TMP/grid")"
echo "stopped $(cat "$X11_TMP/stops") times: $(cat "$X11_TMP/grid")"
echo "PASS"
