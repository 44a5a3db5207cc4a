#!/usr/bin/env bash
# The real main window: it maps at its place and size with its title and the
# menu entry's class, carries the game's icon, shows the colours of its
# squares and lines, cells toggle on the mouse press, the level menu opens and
# reaches the game, zoom keys leave its size, and the title bar's close box
# ends the game with status 0.
# Usage: test_window.sh QUINTAP WMCLOSE
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

# Without a display: one clear line, no crash, a failing status.
status=0
env -u DISPLAY "$GAME" >"$X11_TMP/nodisplay.out" 2>"$X11_TMP/nodisplay.err" || status=$?
[ "$status" -ne 0 ] || fail "started without a display"
[ "$(wc -l <"$X11_TMP/nodisplay.err")" -eq 1 ] || fail "no-display message: $(cat "$X11_TMP/nodisplay.err")"
grep -qi display "$X11_TMP/nodisplay.err" || fail "no-display message does not say why"

start_xvfb
open_game "$GAME"
expect_game_window 100 100 240 460
# Docks and task bars match the window to its menu entry by its class.
src=$(cd "$(dirname "$0")/../.." && pwd)
entry_class=$(sed -n 's/^StartupWMClass=//p' "$src/data/quintap.desktop.in")
wm_class=$(xprop -id "$GAME_WIN" WM_CLASS)
[ "$wm_class" = "WM_CLASS(STRING) = \"Quintap\", \"$entry_class\"" ] \
  || fail "the window's class is not the menu entry's \"$entry_class\": $wm_class"
# The game's icon, for window lists and task bars: 32 x 32 ARGB, its corner
# transparent, a red claim at (2,2) and a blue one at (20,2).
read -r -a icon < <(xprop -id "$GAME_WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g')
icon_px() { printf '%08x' "${icon[$((2 + $2 * 32 + $1))]:-0}"; }
[ "${icon[0]:-}x${icon[1]:-}" = 32x32 ] || fail "no 32 x 32 window icon: ${icon[*]:0:2}"
[ "$(icon_px 0 0 | cut -c1-2)" = 00 ] || fail "icon corner is not transparent: $(icon_px 0 0)"
[ "$(icon_px 2 2)" = ffff0000 ] || fail "icon pixel (2,2) is $(icon_px 2 2), not opaque red"
[ "$(icon_px 20 2)" = ff0000ff ] || fail "icon pixel (20,2) is $(icon_px 20 2), not opaque blue"

# Colour squares, score squares (centres), the message line (near its left end).
expect_pixel $(colour_square com) 0000ff "computer's colour square"
expect_pixel $(colour_square you) ff0000 "player's colour square"
for k in 0 1 2 3 4; do
    expect_pixel $(score_square com "$k") bebebe "computer's score square $k"
    expect_pixel $(score_square you "$k") bebebe "player's score square $k"
done
expect_pixel $(screen 26 325) 000000 "message line"

# The first countdown tick shows the ready banner in green and opens the board.
poll 3 banner_shown || fail "no green banner on the message line"

# Cells fire on the press: the colour changes before the button is released,
# and the release, on the neighbour, changes neither cell. Both are read once
# a later press (on cell 6) has shown: the release was handled before it.
read -r cx cy < <(cell 12)
read -r nx ny < <(cell 13)
before13=$(pixel "$nx" "$ny")
xdotool mousemove "$cx" "$cy" mousedown 1
expect_pixel "$cx" "$cy" ff0000 "cell 12 while the button is still down"
xdotool mousemove "$nx" "$ny" mouseup 1
read -r x y < <(cell 6)
click "$x" "$y"
expect_pixel "$x" "$y" ff0000 "cell 6 after a press"
pixel_is "$cx" "$cy" ff0000 || fail "cell 12 changed on its release"
[ "$(pixel "$nx" "$ny")" = "$before13" ] || fail "cell 13 changed on a release"
click "$cx" "$cy"
expect_pixel "$cx" "$cy" bebebe "cell 12 after a second press"

# Clicking a colour square or a label changes nothing: clicked before the
# corner cells, looked at once those show their presses.
click $(colour_square com)
click $(colour_square you)
click $(screen 75 287)   # the "You" label
# Every corner cell toggles too (the board's geometry reaches them all).
for i in 0 4 20 24; do
  read -r x y < <(cell "$i")
  click "$x" "$y"
  expect_pixel "$x" "$y" ff0000 "cell $i after a press"
done
pixel_is $(colour_square com) 0000ff || fail "the computer's colour square changed on a click"
pixel_is $(colour_square you) ff0000 || fail "the player's colour square changed on a click"

# The level menu opens and its items reach the game: Normal renames the
# computer's label, Beginner brings the first text back.
label_sum() {
  local x y w h
  read -r x y w h < <(level_label_area)
  import -window root -crop "${w}x$h+$x+$y" -depth 8 rgb:- 2>/dev/null | md5sum
}
beginner=$(label_sum)
menu_choose "$LEVEL_MENU" 1 3
label_is_not() { [ "$(label_sum)" != "$1" ]; }
poll 3 label_is_not "$beginner" || fail "choosing Normal did not change the level label"
menu_choose "$LEVEL_MENU" 0 3
label_is() { [ "$(label_sum)" = "$1" ]; }
poll 3 label_is "$beginner" || fail "choosing Beginner did not bring back its label"

# The window has one size: Ctrl and + or - (FLTK 1.4's own zoom keys) leave it.
# A press on a cell after the keys shows once the game has handled them. No
# window manager gives the window the keyboard: the test does (apart: a key
# chained after windowfocus would be sent to the window, and FLTK drops
# sent events).
xdotool windowfocus --sync "$GAME_WIN"
resized() { ! grep -q 'Width: 240$' <<<"$(xwininfo -id "$GAME_WIN")"; }
for zoom in "7 plus" "8 minus"; do
  read -r i key <<<"$zoom"
  read -r x y < <(cell "$i")
  xdotool mousemove "$x" "$y" key "ctrl+$key" "ctrl+$key" "ctrl+$key" click --delay 0 1
  pressed_or_resized() { resized || pixel_is "$x" "$y" ff0000; }
  poll 3 pressed_or_resized || fail "cell $i did not take a press after Ctrl+$key"
  if resized; then
    fail "Ctrl+$key resized the window: $(xwininfo -id "$GAME_WIN" | grep -E 'Width|Height' | tr -s ' \n' ' ')"
  fi
done

# The close box ends the process with status 0.
"$WMCLOSE" "$GAME_WIN" || fail "could not send the close request"
wait_exit 5
[ "$EXIT_STATUS" -eq 0 ] || fail "closing the window gave status $EXIT_STATUS"
echo "PASS"
