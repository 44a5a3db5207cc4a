#!/usr/bin/env bash
# The Windows game's clock goes on in every loop the system runs on its
# behalf: a menu list or the system menu open, the title bar held (moving),
# a caption button held, the About text's scroll bar held, the dialog's
# border held (sizing). Each case starts a round and holds the loop open
# through the countdown: its one-second banners must still change on time.
# Wine draws the title bars and runs those loops itself only on a desktop of
# its own (explorer /desktop), which this test runs the game in; without a
# window manager that desktop is the screen, and the main window's client
# area lies where the game puts it, at 100,100.
# Usage: test_modal_clock.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
: "${QUINTAP_EXE:?run the Wine tests through tests/wine/run.sh}"

start_xvfb
WX=100 WY=100
# The desktop's background, around the windows.
DESKTOP_BG=$(pixel 1 1)

open_desktop_game() {
  wine_restart
  wine explorer /desktop=quintap,1024x768 "$QUINTAP_EXE" >"$X11_TMP/app.out" 2>"$X11_TMP/app.err" &
  APP_PID=$!
  poll 30 banner_shown || fail "$what: no ready banner at $(banner_area) on Wine's desktop"
}

# The right edge of the About dialog's frame: the last pixel left of the
# desktop's background on a row through it.
dialog_right() {
  local x
  for ((x = 1020; x > 360; x -= 2)); do
    near "$(pixel "$x" 400)" "$DESKTOP_BG" || { echo "$x"; return 0; }
  done
  return 1
}

open_about() {
  local before
  before=$(log_now)
  click $(screen "$ABOUT_MENU" 12)
  # The list drops below the title; its first item is "Quintap".
  poll 3 past $((before + 300)) || true
  click $(screen $((ABOUT_MENU + 20)) 32)
  poll 5 dialog_right || fail "$what: About... > Quintap showed no dialog"
  RIGHT=$(dialog_right)
  [ "$RIGHT" -gt 600 ] || fail "$what: the dialog's right edge at $RIGHT is not beside the game"
}

past() { [ "$(log_now)" -ge "$1" ]; }

# Each case: what opens the loop and what ends it, after a round has started.
hold_menu() { click $(screen 40 12); }
hold_sysmenu() { click $(screen 8 -10); }
end_by_escape() { xdotool key Escape; }
hold_caption() { xdotool mousemove $(screen 60 -10) mousedown 1; }
# The minimise box, two boxes left of the caption's right end.
hold_min_box() { xdotool mousemove $(screen 196 -11) mousedown 1; }
# Off the box before letting go: the window is not minimised.
end_off_box() { xdotool mousemove 600 700 mouseup 1; }
end_release() { xdotool mouseup 1; }
# The thumb, right at the text view's top: the view keeps 10 pixels from
# the dialog's edges, the frame is 3 wide and the bar 16.
hold_thumb() { xdotool mousemove $((RIGHT - 3 - 10 - 2 - 8)) $((WY + 60)) mousedown 1; }
hold_border() { xdotool mousemove "$RIGHT" 400 mousedown 1; }

# name, needs the About dialog, opens, ends
cases=(
  "a menu list open|-|hold_menu|end_by_escape"
  "the system menu open|-|hold_sysmenu|end_by_escape"
  "the title bar held|-|hold_caption|end_release"
  "a caption button held|-|hold_min_box|end_off_box"
  "the About text's scroll bar held|about|hold_thumb|end_release"
  "the About dialog's border held|about|hold_border|end_release"
)
first=1
for row in "${cases[@]}"; do
  IFS='|' read -r what about opens ends <<<"$row"
  open_desktop_game
  if [ "$first" -eq 1 ]; then
    watch_game "$3"
    first=0
  fi
  wait_ready
  [ "$about" = - ] || open_about
  started=$(log_now)
  click $(start_button)
  poll 5 log_next banner "$started" || fail "$what: Start! showed no countdown"
  three=$(log_next banner "$started")
  "$opens"
  held=$(log_now)
  poll 5 past $((three + 2700)) || fail "$what: the log's clock stands still"
  changes=$(log_changes banner "$held" $((three + 2700)) | wc -l)
  log_changes banner "$three" $((three + 2700)) >"$X11_TMP/changes"
  "$ends"
  kill -0 "$APP_PID" || fail "$what: the game ended"
  # The countdown's next banners come at 1 and 2 s; the loop opened within
  # a few hundred ms of the first.
  [ "$changes" -ge 2 ] || fail "$what: the countdown's banner changed $changes times in the $((three + 2700 - held)) ms the loop was open (from $held ms; changes since the first banner at $three ms: $(tr '\n' ' ' <"$X11_TMP/changes"))"
  prev=$three
  while read -r t _; do
    [ $((t - prev)) -ge 850 ] || fail "$what: a banner showed for $((t - prev)) ms only"
    prev=$t
  done <"$X11_TMP/changes"
  echo "$what: banners changed at $(cut -d' ' -f1 <"$X11_TMP/changes" | awk -v t="$three" '{ printf "+%d ", $1 - t }')ms after the first"
done
echo "PASS"
