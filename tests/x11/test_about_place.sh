#!/usr/bin/env bash
# The About dialog on real desktops: each time it is shown it goes beside the
# main window (right if it fits, else left), frames included, and never larger
# than the work area, with its Close button in reach. Its text field shows a
# horizontal scroll bar only while some line is wider than the field, and its
# scroll bars are drawn at the desktop's scale.
# Usage: test_about_place.sh QUINTAP WMCLOSE
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

# Screen scale of the running game: its window is 240 logical pixels wide.
scale_of_game() { xwininfo -id "$GAME_WIN" | sed -n 's/.*Width: *//p'; }
# L LOGICAL: a logical length in screen pixels at the game's scale.
L() { echo $(($1 * $(scale_of_game) / 240)); }

open_about() {
  menu_choose "$(L 120)" 0 2
  poll 5 window_id "About..." || fail "$what: About... > Quintap showed no dialog"
  DIALOG_WIN=$(window_id "About...")
}

# close_about [box]: Close, centred at the dialog's foot (it must be in
# reach), or the window manager's close box.
close_about() {
  local info x y w h
  if [ "${1:-}" = box ]; then
    "$WMCLOSE" "$DIALOG_WIN" || fail "$what: could not send the close request"
  else
    info=$(xwininfo -id "$DIALOG_WIN")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/.*Width: *//p' <<<"$info")
    h=$(sed -n 's/.*Height: *//p' <<<"$info")
    click $((x + w / 2)) $((y + h - $(L 21)))
  fi
  gone() { [ -z "$(window_id "About...")" ]; }
  poll 3 gone || fail "$what: the dialog did not close"
}

# --- placement ---

# screen, Xft.dpi, panel height under openbox ("-": no window manager), where
# the main window is moved first ("-": where the game puts it; only without a
# window manager, which tells the game of a move only later), and the side.
cases=(
  "1440x1024 144 0 - right"
  "1024x768 96 - - right"
  "1024x768 96 - 700,100 left"
  "1024x768 144 60 - any"
  "1024x768 191.9 - - any"
)
for row in "${cases[@]}"; do
  read -r screen dpi panel move side <<<"$row"
  open_on_desktop "$GAME" "$screen" "$dpi" "$panel"
  what=$DESKTOP
  if [ "$move" != - ]; then
    xdotool windowmove --sync "$GAME_WIN" "${move%,*}" "${move#*,}" || true
    moved() { win_origin "$GAME_WIN"; [ "$WX,$WY" = "$move" ]; }
    poll 3 moved || fail "$what: the main window did not move to $move"
  fi
  win_origin "$GAME_WIN"
  open_about
  expect_beside "$side"
  # Closed, moved over the game and closed, it comes back beside it.
  close_about
  open_about
  xdotool windowmove --sync "$DIALOG_WIN" "$WX" "$WY" || true
  close_about box
  open_about
  expect_beside "$side"
  close_about
  stop_desktop
done

# --- the text field's scroll bars ---

# white_in X Y W H: how many of the area's pixels are white.
white_in() { count_near "$@" ffffff; }

# hbar_shown: the field's bottom strip, where a horizontal bar goes, is mostly
# not white (needs DX, DY and the field's logical size FW x FH).
hbar_shown() {
  local w=$(($(L FW) - $(L 40)))
  [ "$(white_in $((DX + $(L 20))) $((DY + $(L $((10 + FH))) - $(L 16))) "$w" "$(L 14)")" -lt $((w * $(L 14) / 5)) ]
}
hbar_gone() {
  local w=$(($(L FW) - $(L 40)))
  [ "$(white_in $((DX + $(L 20))) $((DY + $(L $((10 + FH))) - $(L 16))) "$w" "$(L 14)")" -gt $((w * $(L 14) * 3 / 5)) ]
}
# The vertical bar's width: the pixels that are not white in a row across the
# field's right end.
vbar_width() {
  local strip
  strip=$(L 40)
  echo $((strip - $(white_in $((DX + $(L $((10 + FW))) - strip)) $((DY + $(L 150))) "$strip" 1) - 2))
}

what="1024x768 at 96 dpi"
start_xvfb
set_dpi 96
open_game "$GAME"
open_about
expect_dialog 520 600
# As created two lines are wider than the field; made wider, none is.
FW=500 FH=540
poll 3 hbar_shown || fail "$what: no horizontal scroll bar at 520 pixels wide"
for size in 620x600 800x600 520x600; do
  xdotool windowsize --sync "$DIALOG_WIN" "${size%x*}" "${size#*x}" || true
  sized() { grep -q "Width: ${size%x*}\$" <<<"$(xwininfo -id "$DIALOG_WIN")"; }
  poll 3 sized || fail "$what: the dialog did not take the size $size"
  FW=$((${size%x*} - 20)) FH=$((${size#*x} - 65))
  if [ "$size" = 520x600 ]; then
    poll 3 hbar_shown || fail "$what: no horizontal scroll bar back at $size"
  else
    poll 3 hbar_gone || fail "$what: a horizontal scroll bar at $size, where every line fits"
  fi
done
stop_desktop

what="2560x1600 at 192 dpi"
XVFB_SCREEN=2560x1600x24 start_xvfb
set_dpi 192
open_game "$GAME"
open_about
expect_dialog 1040 1200
FW=500 FH=540
poll 3 hbar_shown || fail "$what: no horizontal scroll bar twice the size"
width=$(vbar_width)
{ [ "$width" -ge 28 ] && [ "$width" -le 34 ]; } || fail "$what: the vertical scroll bar is $width pixels wide, not about 32"
echo "PASS"
