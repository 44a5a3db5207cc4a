#!/usr/bin/env bash
# On a desktop of 192 dpi (Xft.dpi) everything is drawn at twice the size:
# the window, the squares at their scaled places, bevels two screen pixels per
# logical pixel with the cells still touching, fonts at twice their height,
# cells that fire on the press at their scaled centres; the About dialog opens
# at twice its size, and a resize by the user reaches the game in logical
# pixels (its text field follows at the scaled size).
# Usage: test_hidpi.sh QUINTAP
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1

command -v xrdb >/dev/null || fail "xrdb is not installed (Debian package x11-xserver-utils)"
# Room for the dialog at twice its size beside the window.
XVFB_SCREEN=2560x1600x24 start_xvfb
# The desktop's scale is read when the game opens the display: set it first.
echo "Xft.dpi: 192" | xrdb -merge
[ "$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')" = 192 ] || fail "xrdb did not take Xft.dpi"
open_game "$GAME"
expect_game_window 200 200 480 920
SCALE=2
# S LOGICAL: the screen offset of a logical one.
S() { echo $(($1 * SCALE)); }

expect_pixel $(colour_square com) 0000ff "computer's colour square"
expect_pixel $(colour_square you) ff0000 "player's colour square"
for k in 0 4; do
  expect_pixel $(score_square com "$k") bebebe "computer's score square $k"
done
expect_pixel $(screen 26 325) 000000 "message line"
poll 3 banner_shown || fail "no green banner on the message line"

# Bevels are drawn at the screen's size, not enlarged: across the edge where
# cells 0 and 1 touch (logical x 60, screen 120) the dark outer ring of cell 0
# and the light outer ring of cell 1 are two pixels each, then cell 1's inner
# ring, two pixels, then its face.
row=$((WY + $(S 90)))
p() { pixel $((WX + $1)) "$row"; }
[ "$(p 118)" = "$(p 119)" ] || fail "cell 0's outer ring is not two pixels wide: $(p 118) $(p 119)"
[ "$(p 119)" != "$(p 120)" ] || fail "no edge where cells 0 and 1 touch"
[ "$(p 120)" = "$(p 121)" ] || fail "cell 1's outer ring is not two pixels wide: $(p 120) $(p 121)"
near "$(p 120)" f4f4f4 || fail "cell 1's left edge is #$(p 120), not the highlight"
[ "$(p 121)" != "$(p 122)" ] || fail "cell 1 has no inner ring"
[ "$(p 122)" = "$(p 123)" ] || fail "cell 1's inner ring is not two pixels wide: $(p 122) $(p 123)"
[ "$(p 123)" != "$(p 124)" ] || fail "cell 1's face does not start after four pixels of bevel"

# Fonts are scaled: the "Start!" label's ink is about twice the 13-pixel font's.
ink_rows() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 txt:- 2>/dev/null \
    | sed -n 's/^[0-9]*,\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' \
    | awk 'function h(s) { return index("0123456789abcdef", substr(tolower(s), 1, 1)) * 16 \
                                + index("0123456789abcdef", substr(tolower(s), 2, 1)) - 17 }
           h(substr($2, 1, 2)) < 96 && h(substr($2, 3, 2)) < 96 && h(substr($2, 5, 2)) < 96 {
             if (min == "" || $1 < min) min = $1
             if ($1 > max) max = $1 }
           END { print (min == "" ? 0 : max - min + 1) }'
}
rows=$(ink_rows $(screen_area 24 354 192 22))
{ [ "$rows" -ge 16 ] && [ "$rows" -le 30 ]; } || fail "the Start! label's text is $rows pixels high"

# A cell fires on the press at its scaled centre.
read -r cx cy < <(cell 12)
xdotool mousemove "$cx" "$cy" mousedown 1
expect_pixel "$cx" "$cy" ff0000 "cell 12 while the button is still down"
xdotool mouseup 1
read -r x y < <(cell 24)
click "$x" "$y"
expect_pixel "$x" "$y" ff0000 "cell 24 after a press"

# The About dialog opens at twice its size.
menu_choose "$(S "$ABOUT_MENU")" 0 2
expect_dialog 1040 1200

# The user makes it 1320 x 1120: the game sees 660 x 560 and makes its field
# 640 x 495 from 10,10, i.e. screen 20..1300 by 20..1010. Sizes reported in
# screen pixels would make the field wider and taller than the dialog.
xdotool windowsize --sync "$DIALOG_WIN" 1320 1120 || true
sized() { grep -q 'Width: 1320$' <<<"$(xwininfo -id "$DIALOG_WIN")"; }
poll 3 sized || fail "the dialog did not take the new size"
field_follows() {
  has_colour $((DX + 1200)) $((DY + 200)) 1 400 ffffff 390 \
    && has_colour $((DX + 1304)) $((DY + 100)) 12 800 d6d6d6 9600 \
    && has_colour $((DX + 100)) $((DY + 1016)) 800 2 d6d6d6 1600
}
poll 3 field_follows || fail "the text field did not follow the resize at the scaled size"

# Close sits centred at the bottom, at its scaled place.
click $((DX + 660)) $((DY + 1120 - $(S 21)))
dialog_gone() { [ -z "$(window_id "About...")" ]; }
poll 3 dialog_gone || fail "Close did not hide the dialog"
kill -0 "$APP_PID" || fail "the game ended on Close"
echo "PASS"
