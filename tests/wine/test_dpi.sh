#!/usr/bin/env bash
# The desktop's scale under Wine, where it is the DWORD LogPixels under
# HKCU\Control Panel\Desktop (read when the Wine server starts): at every
# step Windows offers from 100 % to 200 % (96 to 192 dpi) the window is that
# many times 240 x 460 (never rounded to another step), its squares are
# drawn at their scaled places, its texts grow with it, and the game still
# plays there: a press takes a cell at its scaled centre, Start! begins a
# round the computer wins, and Exit ends the game with status 1. At 200 % on
# a screen too low for it, the scale is lowered until the window fits.
# Usage: test_dpi.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

# The X11 helpers scale by a whole number; these by NUM / DEN.
screen() { echo $((WX + NUM * $1 / DEN)) $((WY + NUM * $2 / DEN)); }
screen_area() { echo $((WX + NUM * $1 / DEN)) $((WY + NUM * $2 / DEN)) $((NUM * $3 / DEN)) $((NUM * $4 / DEN)); }
banner_shown() { has_colour $(banner_area) 00ff00 $((20 * NUM * NUM / DEN / DEN)); }

# ink_rows X Y W H RRGGBB: how many rows of the screen area have a pixel
# near the colour: the height of a text drawn in it.
ink_rows() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null \
    | od -An -v -tu1 -w3 \
    | awk -v w="$5" -v width="$3" '
        function h(s) { return index("0123456789abcdef", substr(tolower(s), 1, 1)) * 16 \
                             + index("0123456789abcdef", substr(tolower(s), 2, 1)) - 17 }
        function far(d) { return d < -60 || d > 60 }
        BEGIN { r = h(substr(w, 1, 2)); g = h(substr(w, 3, 2)); b = h(substr(w, 5, 2)) }
        !far($1 - r) && !far($2 - g) && !far($3 - b) { ink[int((NR - 1) / width)] = 1 }
        END { n = 0; for (row in ink) n++; print n }'
}

# dpi, the screen, NUM (the scale times 4; "fit": lowered to fit the
# screen), whether a round is played (the whole game at two steps)
cases=(
  "96 1600x1200 4 -"
  "120 1600x1200 5 -"
  "144 1600x1200 6 round"
  "168 1600x1200 7 -"
  "192 1600x1200 8 round"
  "192 1024x768 fit -"
)
for row in "${cases[@]}"; do
  read -r dpi screen NUM round <<<"$row"
  DEN=4
  what="at $dpi dpi on $screen"
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  wine_restart
  XVFB_SCREEN=${screen}x24 start_xvfb
  open_game "$GAME"
  info=$(xwininfo -id "$GAME_WIN")
  width=$(sed -n 's/.*Width: *//p' <<<"$info")
  height=$(sed -n 's/.*Height: *//p' <<<"$info")
  if [ "$NUM" = fit ]; then
    # The largest scale at which the window and its frame fit the screen's
    # height: below 2, well above 1, and the window's shape kept.
    room=${screen#*x}
    { [ "$height" -lt 920 ] && [ "$height" -le "$room" ] && [ "$height" -ge $((room - 80)) ]; } \
      || fail "$what: the window is $width x $height, not fitted to the screen's $room rows"
    { [ $((width * 460 - height * 240)) -le 460 ] && [ $((height * 240 - width * 460)) -le 460 ]; } \
      || fail "$what: the window is $width x $height, not 240 x 460 scaled"
    NUM=$height DEN=460
  else
    { [ "$width" -eq $((240 * NUM / DEN)) ] && [ "$height" -eq $((460 * NUM / DEN)) ]; } \
      || fail "$what: the window is $width x $height, not $((240 * NUM / DEN)) x $((460 * NUM / DEN))"
  fi

  expect_pixel $(colour_square com) 0000ff "$what: computer's colour square"
  expect_pixel $(colour_square you) ff0000 "$what: player's colour square"
  for k in 0 4; do
    expect_pixel $(score_square com "$k") bebebe "$what: computer's score square $k"
    expect_pixel $(score_square you "$k") bebebe "$what: player's score square $k"
  done
  poll 5 banner_shown || fail "$what: no green banner on the message line"
  # The banner's text grows with the window: its ink is about the font's
  # 13-pixel em high at every scale (hinting makes small sizes a row or two
  # higher).
  text=$(ink_rows $(banner_area) 00ff00)
  { [ $((DEN * text)) -ge $((NUM * 10)) ] && [ $((DEN * text)) -le $((NUM * 16)) ]; } \
    || fail "$what: the banner's text is $text rows high: it does not grow with the window ($NUM / $DEN)"

  # Presses at the scaled centres of two far apart cells.
  for i in 0 24; do
    read -r x y < <(cell "$i")
    click "$x" "$y"
    expect_pixel "$x" "$y" ff0000 "$what: cell $i after a press"
  done

  # A round at Beginner without a click: the computer's first score square
  # turns yellow (about 4.5 s after Start!).
  if [ "$round" = round ]; then
    click $(start_button)
    poll 15 pixel_is $(score_square com 0) ffff00 || fail "$what: the computer did not win a round after Start!"
  fi

  click $(exit_button)
  wait_exit 10
  [ "$EXIT_STATUS" -eq 1 ] || fail "$what: Exit gave status $EXIT_STATUS, expected 1"
  stop_desktop
done
echo "PASS"
