#!/usr/bin/env bash
# The desktop's scale under Wine, where it is the DWORD LogPixels under
# HKCU\Control Panel\Desktop (read when the Wine server starts): at 144 and
# 192 dpi the window grows to 1.5 and 2 times 240 x 460, its squares are drawn
# at their scaled places, and the game still plays there: a press takes a
# cell at its scaled centre, Start! begins a round the computer wins, and Exit
# ends the game with status 1.
# Usage: test_dpi.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

# The X11 helpers scale by a whole number; these by NUM / 2.
screen() { echo $((WX + NUM * $1 / 2)) $((WY + NUM * $2 / 2)); }
screen_area() { echo $((WX + NUM * $1 / 2)) $((WY + NUM * $2 / 2)) $((NUM * $3 / 2)) $((NUM * $4 / 2)); }
banner_shown() { has_colour $(banner_area) 00ff00 $((20 * NUM * NUM / 4)); }

# dpi, the window's width and height, NUM (the scale times 2)
cases=(
  "144 360 690 3"
  "192 480 920 4"
)
for row in "${cases[@]}"; do
  read -r dpi width height NUM <<<"$row"
  what="at $dpi dpi"
  wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  wine_restart
  XVFB_SCREEN=1600x1200x24 start_xvfb
  open_game "$GAME"
  info=$(xwininfo -id "$GAME_WIN")
  { grep -q "Width: $width\$" <<<"$info" && grep -q "Height: $height\$" <<<"$info"; } \
    || fail "$what: the window is not $width x $height: $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' ')"

  expect_pixel $(colour_square com) 0000ff "$what: computer's colour square"
  expect_pixel $(colour_square you) ff0000 "$what: player's colour square"
  for k in 0 4; do
    expect_pixel $(score_square com "$k") bebebe "$what: computer's score square $k"
    expect_pixel $(score_square you "$k") bebebe "$what: player's score square $k"
  done
  poll 5 banner_shown || fail "$what: no green banner on the message line"

  # Presses at the scaled centres of two far apart cells.
  for i in 0 24; do
    read -r x y < <(cell "$i")
    click "$x" "$y"
    expect_pixel "$x" "$y" ff0000 "$what: cell $i after a press"
  done

  # A round at Beginner without a click: the computer's first score square
  # turns yellow (about 4.5 s after Start!).
  click $(start_button)
  poll 15 pixel_is $(score_square com 0) ffff00 || fail "$what: the computer did not win a round after Start!"

  click $(exit_button)
  wait_exit 10
  [ "$EXIT_STATUS" -eq 1 ] || fail "$what: Exit gave status $EXIT_STATUS, expected 1"
  stop_desktop
done
echo "PASS"
