#!/usr/bin/env bash
# The game fits and places its windows in the work area (_NET_WORKAREA), not
# the whole screen: here a work area well inside the screen, with no window
# manager to put anything right afterwards. The main window takes the scale
# that fits it and sits inside it; the About dialog is no taller than it and
# is placed inside it, where the whole screen would have room beside the
# main window.
# Usage: test_work_area.sh QUINTAP
source "$(dirname "$0")/lib.sh"
GAME=$1

# screen, Xft.dpi, work area (X,Y,W,H); on the screen the first would take
# scale 1.5 (360 x 690, taller than the work area), the second would put the
# dialog right of the main window, out of the work area.
cases=(
  "1024x768 144 300,250,700,518"
  "1600x1200 96 400,100,700,1000"
)
for row in "${cases[@]}"; do
  read -r screen dpi area <<<"$row"
  what="$screen at $dpi dpi, work area $area"
  XVFB_SCREEN=${screen}x24 start_xvfb
  set_dpi "$dpi"
  xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "$area"
  read -r ax ay aw ah < <(work_area)
  [ "$ax,$ay,$aw,$ah" = "$area" ] || fail "$what: the root's work area reads $ax $ay $aw $ah"
  open_game "$GAME"

  info=$(xwininfo -id "$GAME_WIN")
  w=$(sed -n 's/.*Width: *//p' <<<"$info")
  h=$(sed -n 's/.*Height: *//p' <<<"$info")
  rect_inside "$WX" "$WY" "$w" "$h" "$ax" "$ay" "$aw" "$ah" \
    || fail "$what: the main window ($WX $WY $w $h) is not inside the work area"
  # Lowered no further than it must be: most of the work area's height.
  [ "$dpi" = 96 ] || [ $((h * 10)) -ge $((ah * 9)) ] || fail "$what: the window is only $w x $h"

  menu_choose $((120 * w / 240)) 0 2
  poll 5 window_id "About..." || fail "$what: About... > Quintap showed no dialog"
  DIALOG_WIN=$(window_id "About...")
  in_area() {
    read -r dx dy dw dh < <(frame_rect "$DIALOG_WIN")
    rect_inside "$dx" "$dy" "$dw" "$dh" "$ax" "$ay" "$aw" "$ah"
  }
  poll 3 in_area || fail "$what: the dialog at $(frame_rect "$DIALOG_WIN") is not inside the work area"
  stop_desktop
done
echo "PASS"
