#!/usr/bin/env bash
# The About dialog of the Windows game under Wine: owned by the main window,
# not modal, it opens beside it (right where it fits, else left), frames
# included, inside the work area (what a window manager's panel leaves free),
# and its text field follows a resize by the window manager. Its text is
# drawn, the wheel scrolls it, each choice shows its own text from the top,
# the game's timers go on while it is open, and Close hides it.
# Usage: test_about_place.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

open_about() {
  menu_choose "$ABOUT_MENU" 0 2
  poll 5 window_id "About..." || fail "$what: About... > Quintap showed no dialog"
  DIALOG_WIN=$(window_id "About...")
}

# The dialog's client area as X Y W H.
dialog_area() {
  local info
  info=$(xwininfo -id "$DIALOG_WIN")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}

close_about() {
  local x y w h
  read -r x y w h < <(dialog_area)
  click $((x + w / 2)) $((y + h - 21))
  gone() { [ -z "$(window_id "About...")" ]; }
  poll 3 gone || fail "$what: Close did not hide the dialog (clicked at $((x + w / 2)),$((y + h - 21)) in the dialog at $x $y $w $h)"
  kill -0 "$APP_PID" || fail "$what: the game ended on Close"
}

# screen, panel height under openbox ("-": no window manager), how far right
# the main window is moved first ("-": where the game puts it; through the
# window manager: Wine 10 does not follow a move of a window it does not
# know managed), the side.
cases=(
  "1024x768 - - right"
  "1024x768 60 - right"
  "1024x768 0 600 left"
)
for row in "${cases[@]}"; do
  read -r screen panel move side <<<"$row"
  open_on_desktop "$GAME" "$screen" 96 "$panel"
  what=$DESKTOP
  if [ "$move" != - ]; then
    xdotool windowmove --sync "$GAME_WIN" "$move" 100 || true
    moved() { win_origin "$GAME_WIN"; [ "$WX" -ge "$move" ]; }
    poll 3 moved || fail "$what: the main window did not move right to $move"
  fi
  win_origin "$GAME_WIN"
  wait_ready
  open_about
  expect_beside "$side"
  if [ "$panel" != - ]; then
    # Made 660 x 560 by the window manager, the field becomes 640 x 495 from
    # 10,10: white inside it near its right end, the dialog's face just below.
    xdotool windowsize --sync "$DIALOG_WIN" 660 560 || true
    sized() { grep -q 'Width: 660$' <<<"$(xwininfo -id "$DIALOG_WIN")"; }
    poll 3 sized || fail "$what: the dialog did not take the new size"
    field_follows() {
      local dx dy _w _h
      read -r dx dy _w _h < <(dialog_area)
      has_colour $((dx + 600)) $((dy + 100)) 1 200 ffffff 190 \
        && ! has_colour $((dx + 100)) $((dy + 508)) 400 2 ffffff 1
    }
    poll 3 field_follows || fail "$what: the text field did not follow the resize"
  fi
  stop_desktop
done

# The text: drawn, scrolled by the wheel; the game's timers go on meanwhile.
# Under a window manager, as on Windows: without one, Wine 10 passes no click
# to the dialog (Wine 8 does).
open_on_desktop "$GAME" 1024x768 96 0
what=$DESKTOP
wait_ready
# Start! first: the countdown goes on under the open dialog.
click $(start_button)
open_about
declare -A seen=()
end=$(($(date +%s) + 6))
while [ "$(date +%s)" -lt "$end" ] && [ "${#seen[@]}" -lt 3 ]; do
  seen[$(import -window root -crop "$(banner_area | awk '{ print $3 "x" $4 "+" $1 "+" $2 }')" -depth 8 rgb:- 2>/dev/null | md5sum)]=1
  sleep 0.2
done
[ "${#seen[@]}" -ge 3 ] || fail "$what: the banner showed ${#seen[@]} states in 6 s with the dialog open: timers stopped"
read -r dx dy dw dh < <(dialog_area)
text_sum() { import -window root -crop "$((dw - 60))x$((dh - 100))+$((dx + 12))+$((dy + 12))" -depth 8 rgb:- 2>/dev/null | md5sum; }
ink() { count_near $((dx + 12)) $((dy + 12)) $((dw - 60)) $((dh - 100)) 000000; }
inked() { [ "$(ink)" -ge 3000 ]; }
poll 5 inked || fail "$what: the dialog's text looks empty ($(ink) dark pixels)"
top=$(text_sum)
xdotool mousemove --sync $((dx + dw / 2)) $((dy + dh / 3))
for _ in 1 2 3 4 5; do xdotool click 5; done
scrolled() { [ "$(text_sum)" != "$top" ]; }
poll 3 scrolled || fail "$what: the wheel did not scroll the text"
# The other text, then this one again: from its first line.
menu_choose "$ABOUT_MENU" 1 2
poll 3 scrolled || fail "$what: choosing WideStudio did not change the text"
menu_choose "$ABOUT_MENU" 0 2
back() { [ "$(text_sum)" = "$top" ]; }
poll 3 back || fail "$what: choosing Quintap again did not show its first line"
close_about
echo "PASS"
