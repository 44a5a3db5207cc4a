#!/usr/bin/env bash
# Takes the README's screenshot of the real window under a private Xvfb: a
# battle at Beginner as a player sees it, both colours on the board and the
# banner counting the seconds. Rewrites docs/screenshot.png, a tracked file,
# unless given another OUTPUT.
# Usage: scripts/screenshot.sh [QUINTAP-BINARY] [OUTPUT.png]
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/x11/lib.sh"
GAME=${1:-$root/build/quintap}
OUT=${2:-$root/docs/screenshot.png}
[ -x "$GAME" ] || fail "no game binary at $GAME (build it first: ./run.sh or cmake --build build)"

start_xvfb
open_game "$GAME"
poll 3 banner_shown || fail "the ready banner did not show"
SHOT=$X11_TMP/shot.png
# grab: the game's window into SHOT; the board and the banner below are read
# from that one picture, so what is judged is what is kept.
grab() { import -window "$GAME_WIN" "$SHOT"; }
# The board's 25 cell colours (index and rrggbb), from the centres of the
# cells, which are 40 pixels from 20,70, in one call: a look must be quick, the
# computer claims a cell every quarter second. The picture is the window's
# own, so these offsets are the window's (the screenshot is taken at scale 1).
board() {
  local fmt="" i
  for i in $(seq 0 24); do fmt+="$i %[hex:p{$((40 + 40 * (i % 5))),$((90 + 40 * (i / 5)))}]\n"; done
  convert "$SHOT" -format "$fmt" info: 2>/dev/null | tr 'A-F' 'a-f'
}
# Green pixels of the banner: a digit has fewer than "Start!", a result more.
banner_green() {
  convert "$SHOT" -crop 196x26+22+312 +repage -fuzz 15% -fill black +opaque '#00ff00' \
    -fill white -opaque '#00ff00' -format '%[fx:round(mean*w*h)]' info:
}

# Dark text on the Start! button: none while it is locked.
# shellcheck disable=SC2046  # "X Y W H", split on purpose
start_armed() { [ "$(count_near $(start_area) 000000)" -gt 20 ]; }
start_locked() { ! start_armed; }

# play_round: Start!, then cells 1, 7 and 13 (no row, column or diagonal holds
# two of them: the computer's line takes back at most one); at each look the
# computer's cells are taken back down to two, first thing, so that it needs
# three claims between two looks to finish its line (three quarters of a second);
# true at a moment with at least two cells of each colour and the banner
# counting the battle's seconds.
play_round() {
  local x y b red blue g started end opened=0 back i
  poll 8 start_armed || fail "Start! was not armed"
  # shellcheck disable=SC2046  # "X Y", split on purpose
  click $(start_button)
  poll 3 start_locked || fail "Start! did not take"
  # Presses count once the countdown has shown "Start!". Seen red once is
  # enough: the computer may take the cell at once.
  read -r x y < <(cell 1)
  for _ in $(seq 1 40); do
    click "$x" "$y"
    if poll 0.15 pixel_is "$x" "$y" ff0000; then opened=1; break; fi
  done
  [ "$opened" -eq 1 ] || fail "the board did not open after Start!"
  # "Start!" is up for a second from the opening: its green, to tell a count
  # (less) and a result (more) from it.
  grab
  started=$(banner_green)
  back=()
  for i in 7 13; do
    read -r x y < <(cell "$i")
    back+=(mousemove "$x" "$y" click --delay 0 1)
  done
  xdotool "${back[@]}"
  end=$(($(date +%s) + 4))
  while [ "$(date +%s)" -lt "$end" ]; do
    grab
    b=$(board)
    # All the presses in one call: each call costs a process.
    back=()
    while read -r i; do
      read -r x y < <(cell "$i")
      back+=(mousemove "$x" "$y" click --delay 0 1)
    done < <(grep ' 0000ff$' <<<"$b" | tail -n +3 | cut -d' ' -f1)
    [ ${#back[@]} -eq 0 ] || xdotool "${back[@]}"
    # The rest is read from the picture taken before those presses.
    red=$(grep -c ' ff0000$' <<<"$b" || true)
    blue=$(grep -c ' 0000ff$' <<<"$b" || true)
    g=$(banner_green)
    # A result fills more of the banner than "Start!": the round is over.
    [ "$g" -le "$started" ] || return 1
    [ "$red" -ge 2 ] && [ "$blue" -ge 2 ] && [ "$blue" -le 4 ] && [ "$g" -lt "$started" ] && return 0
  done
  return 1
}

shot=0
for _ in 1 2 3 4; do
  if play_round; then shot=1; break; fi
done
[ "$shot" -eq 1 ] || fail "four rounds without a moment with both colours and a counting banner"
mkdir -p "$(dirname "$OUT")"
cp "$SHOT" "$OUT"
echo "wrote $OUT"
