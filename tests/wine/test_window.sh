#!/usr/bin/env bash
# The Windows game's main window under Wine, started from a prefix that Wine
# has never used (its first start makes it, which is slow): it comes up with
# its title, its client area 240 x 460 and its size fixed, with the game's
# icon and colours; a press takes a cell and the next gives it back; a second
# copy, given arguments it ignores, is a game of its own that ends alone; a
# close request ends the game with status 0.
# Usage: test_window.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

# Not the run's booted copy: an empty prefix, as on a first start.
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

start_xvfb
start_app "$GAME"
# Making a prefix takes 10-20 s on an idle machine; a loaded one, much longer.
DEADLINE_SCALE=1 poll 300 window_id "Quintap Ver.1.00" \
  || fail "no window \"Quintap Ver.1.00\" within 300 s of the first start: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
GAME_WIN=$(window_id "Quintap Ver.1.00")
win_origin "$GAME_WIN"

# The client area (Wine's X window, no window manager drawing a frame) at its
# size, fixed for a window manager.
info=$(xwininfo -id "$GAME_WIN")
{ grep -q 'Width: 240$' <<<"$info" && grep -q 'Height: 460$' <<<"$info"; } \
  || fail "the client area is not 240 x 460: $(grep -E 'Width|Height' <<<"$info" | tr -s ' \n' ' ')"
hints=$(xprop -id "$GAME_WIN" WM_NORMAL_HINTS)
{ grep -q "minimum size: 240 by 460" <<<"$hints" && grep -q "maximum size: 240 by 460" <<<"$hints"; } \
  || fail "the window's size is not fixed: $hints"
# No console window beside it: the game's only visible windows are its own.
others=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | grep -vx 'Quintap Ver.1.00' || true)
[ -z "$others" ] || fail "other windows are shown: $others"

# The game's icon, as Wine hands it to the X server: opaque red and blue
# claims on the 32 x 32 image (a Windows default icon has neither).
read -r -a icon < <(xprop -id "$GAME_WIN" -notype -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^[^=]*= *//; s/,//g')
[ ${#icon[@]} -gt 2 ] || fail "the window has no icon"
red=0 blue=0 i=0
while [ $((i + 1)) -lt ${#icon[@]} ]; do
  w=${icon[$i]} h=${icon[$((i + 1))]}
  if [ "$w" = 32 ] && [ "$h" = 32 ]; then
    for px in "${icon[@]:$((i + 2)):1024}"; do
      case $(printf '%08x' "$px") in
        ffff0000) red=$((red + 1)) ;;
        ff0000ff) blue=$((blue + 1)) ;;
      esac
    done
  fi
  i=$((i + 2 + w * h))
done
{ [ "$red" -gt 0 ] && [ "$blue" -gt 0 ]; } || fail "the 32 x 32 icon has $red red and $blue blue pixels: not the game's"

expect_pixel $(colour_square com) 0000ff "computer's colour square"
expect_pixel $(colour_square you) ff0000 "player's colour square"
expect_pixel $(score_square com 0) bebebe "computer's first score square"
poll 5 banner_shown || fail "no green banner on the message line"

# A press takes the cell before the button is released; the next press gives it back.
read -r cx cy < <(cell 12)
xdotool mousemove "$cx" "$cy" mousedown 1
expect_pixel "$cx" "$cy" ff0000 "cell 12 while the button is still down"
xdotool mouseup 1
click "$cx" "$cy"
expect_pixel "$cx" "$cy" bebebe "cell 12 after a second press"
click "$cx" "$cy"
expect_pixel "$cx" "$cy" ff0000 "cell 12 after a third press"

# A second copy with arguments: a window of its own, over the first (no
# window manager moves it). Closed, it ends alone with status 0.
first_pid=$APP_PID first_win=$GAME_WIN
"$GAME" --level 3 /x foo.txt >"$X11_TMP/second.out" 2>&1 &
second_pid=$!
second_win() { xdotool search --onlyvisible --name '^Quintap Ver\.1\.00$' 2>/dev/null | grep -vx "$first_win" | sed -n 1p | grep .; }
poll 20 second_win || fail "a second copy showed no window of its own"
win=$(second_win)
# Its board is its own: cell 12 is grey there.
expect_pixel "$cx" "$cy" bebebe "cell 12 of the second copy"
"$WMCLOSE" "$win" || fail "could not ask the second copy to close"
gone() { ! kill -0 "$second_pid" 2>/dev/null; }
poll 10 gone || fail "the second copy did not end on a close request"
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 0 ] || fail "the second copy ended with status $status"
kill -0 "$first_pid" || fail "the first copy ended with the second"
expect_pixel "$cx" "$cy" ff0000 "cell 12 of the first copy, once the second is gone"

# The close request ends the game with status 0.
"$WMCLOSE" "$GAME_WIN" || fail "could not send the close request"
wait_exit 10
[ "$EXIT_STATUS" -eq 0 ] || fail "closing the window gave status $EXIT_STATUS"
echo "PASS"
