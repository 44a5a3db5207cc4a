#!/usr/bin/env bash
# The desktop's scale fits the screen: the game's window takes the scale that
# Xft.dpi asks for, lowered until the window and its frame fit the work area,
# i.e. the screen, or what a window manager leaves free of its panels; never
# below 1, not even for an Xft.dpi under 96 (the texts and squares need their
# drawn size). Everything inside is drawn at that scale.
# Usage: test_desktop_scale.sh QUINTAP
source "$(dirname "$0")/lib.sh"
GAME=$1

# screen, Xft.dpi, panel height under openbox ("-": no window manager), and the
# window's size: exact, or "fit" for as large as the work area allows.
cases=(
  "2560x1600 192 - 480 920"
  "1024x768 191.9 - fit"
  "1024x768 100000 - fit"
  "1024x768 191.9 60 fit"
  "1280x1024 144 40 360 690"
  "640x480 192 - 240 460"
  "1024x768 72 - 240 460"
)
for row in "${cases[@]}"; do
  read -r screen dpi panel want_w want_h <<<"$row"
  open_on_desktop "$GAME" "$screen" "$dpi" "$panel"
  what=$DESKTOP
  read -r ax ay aw ah < <(work_area)
  [ "$panel" = - ] || [ "$ah" -eq $((${screen#*x} - panel)) ] || fail "$what: work area $ax $ay $aw $ah"
  info=$(xwininfo -id "$GAME_WIN")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  if [ "$want_w" = fit ]; then
    # Lowered no further than it must be: most of the work area's height, in
    # the window's own proportions.
    [ $((h * 10)) -ge $((ah * 9)) ] || fail "$what: the window is only $w x $h in a work area $aw x $ah high"
    [ $(((w * 460 - h * 240) ** 2)) -le $((460 * 460 * 4)) ] || fail "$what: $w x $h is not the window's shape"
  else
    [ "$w $h" = "$want_w $want_h" ] || fail "$what: the window is $w x $h, expected $want_w x $want_h"
  fi
  # The whole window, its frame included, on the work area once a window
  # manager has placed it; a screen too small even at scale 1 is left as it is.
  placed() {
    read -r fx fy fw fh < <(frame_rect "$GAME_WIN")
    rect_inside "$fx" "$fy" "$fw" "$fh" "$ax" "$ay" "$aw" "$ah"
  }
  [ "$screen" = 640x480 ] \
    || poll 3 placed || fail "$what: the window ($(frame_rect "$GAME_WIN") with its frame) is not inside the work area $ax $ay $aw $ah"
  # Drawn at the window's scale: the computer's colour square at its place.
  win_origin "$GAME_WIN"
  expect_pixel $((WX + 207 * w / 240)) $((WY + 52 * w / 240)) 0000ff "$what: the computer's colour square"
  stop_desktop
done
echo "PASS"
