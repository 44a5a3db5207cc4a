# shellcheck shell=bash
# Its variables (WX, DX, EXIT_STATUS, ...) are read by the scripts that source
# it, and its small predicates run through poll: neither is visible from here.
# shellcheck disable=SC2034,SC2317
# Shared helpers for the real-window tests: a private X server, polling with
# deadlines, pixels and windows. Sourced by each test_*.sh.
# Every check fails the script (set -e and explicit exits): a test that only
# prints "failed" checks nothing.
set -euo pipefail
# shellcheck source=tests/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

X11_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quintap-x11.XXXXXX")
# The desktop this was started from is forgotten before anything starts.
leave_desktop "$X11_TMP/run"
XVFB_PID=""
APP_PID=""
SCREENLOG_PID=""
SCREEN_LOG=""

x11_cleanup() {
  [ -n "$SCREENLOG_PID" ] && stop_pid "$SCREENLOG_PID"
  [ -n "$APP_PID" ] && stop_pid "$APP_PID"
  [ -n "$XVFB_PID" ] && stop_pid "$XVFB_PID"
  wait 2>/dev/null || true
  rm -rf "$X11_TMP"
}
trap x11_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && [ -n "$XVFB_PID" ]; then
    import -window root "$X11_TMP/failure.png" 2>/dev/null \
      && cp "$X11_TMP/failure.png" "${TMPDIR:-/tmp}/quintap-x11-failure.png" \
      && echo "screen at failure: ${TMPDIR:-/tmp}/quintap-x11-failure.png" >&2
  fi
  # What the screen did until then: timing faults on a busy machine are read from it.
  if [ -s "${SCREEN_LOG:-}" ]; then
    local kept
    kept=${TMPDIR:-/tmp}/quintap-x11-failure.$(basename "$0" .sh).log
    cp "$SCREEN_LOG" "$kept" && echo "screen log: $kept" >&2
  fi
  exit 1
}

# Starts Xvfb on the first free display number; never uses the caller's display.
# XVFB_SCREEN (WIDTHxHEIGHTxDEPTH, default 1024x768x24) sizes its screen.
start_xvfb() {
  local number
  unset DISPLAY
  # Xvfb takes a free number itself and writes it once it accepts clients:
  # tests starting at the same moment cannot end up sharing one server. A
  # file of its own each time: the background job opens it when it gets
  # round to it, and a reused one would still hold the last server's number.
  number=$(mktemp "$X11_TMP/display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -noreset -nolisten tcp \
    3>"$number" >"$X11_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  poll 10 grep -q '^[0-9]' "$number" || fail "Xvfb did not start: $(cat "$X11_TMP/xvfb.log")"
  DISPLAY=":$(grep -m1 '^[0-9]' "$number")"
  export DISPLAY
  poll 10 xdpyinfo || fail "no connection to Xvfb on $DISPLAY"
}

# start_app BINARY: runs the game in the background, its output in the temp dir.
# QUINTAP_WRAPPER, if set, is a command the game runs under (valgrind, say).
start_app() {
  # shellcheck disable=SC2086
  ${QUINTAP_WRAPPER:-} "$1" >"$X11_TMP/app.out" 2>"$X11_TMP/app.err" &
  APP_PID=$!
}

# The id of the mapped window with this exact title.
window_id() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | sed -n 1p
}

# wait_window TITLE: polls until the window is mapped; prints its id.
wait_window() {
  poll 15 window_id "$1" || fail "window \"$1\" did not map"
  window_id "$1"
}

# open_game BINARY: starts the game and waits for its main window; sets
# GAME_WIN to the window's id and WX, WY to its top left.
open_game() {
  start_app "$1"
  GAME_WIN=$(wait_window "Quintap Ver.1.00")
  win_origin "$GAME_WIN"
}

# expect_game_window X Y W H: the game's window sits there, its size fixed
# for the window manager (minimum = maximum).
expect_game_window() {
  local info hints
  info=$(xwininfo -id "$GAME_WIN")
  grep -q "Width: $3\$" <<<"$info" || fail "window width: $info"
  grep -q "Height: $4\$" <<<"$info" || fail "window height: $info"
  [ "$WX,$WY" = "$1,$2" ] || fail "window at $WX,$WY, expected $1,$2"
  hints=$(xprop -id "$GAME_WIN" WM_NORMAL_HINTS)
  grep -q "minimum size: $3 by $4" <<<"$hints" || fail "no fixed minimum size: $hints"
  grep -q "maximum size: $3 by $4" <<<"$hints" || fail "no fixed maximum size: $hints"
}

# expect_dialog W H: the About dialog is mapped at that size; sets DX and DY
# to its top left and DIALOG_WIN to its id (WX and WY stay as they were).
expect_dialog() {
  local info wx=$WX wy=$WY
  poll 5 window_id "About..." || fail "choosing About... > Quintap showed no dialog"
  DIALOG_WIN=$(window_id "About...")
  info=$(xwininfo -id "$DIALOG_WIN")
  grep -q "Width: $1\$" <<<"$info" || fail "dialog width: $info"
  grep -q "Height: $2\$" <<<"$info" || fail "dialog height: $info"
  win_origin "$DIALOG_WIN"
  DX=$WX DY=$WY WX=$wx WY=$wy
}

# --- where the layout (tests/harness.sh) lies on the screen ---
# Root coordinates; need WX, WY (open_game). SCALE is the desktop's scale (2
# at 192 dpi).
SCALE=1
# screen X Y: a point of the window on the screen.
screen() { echo $((WX + SCALE * $1)) $((WY + SCALE * $2)); }
# screen_area X Y W H: an area of the window on the screen, as X Y W H.
screen_area() { echo $((WX + SCALE * $1)) $((WY + SCALE * $2)) $((SCALE * $3)) $((SCALE * $4)); }

# --- What the screen did over time (screenlog) ---

# watch_game SCREENLOG: logs every change of the game window's cells (c0 ..
# c24), score squares (com0 .. com4, you0 .. you4), colour squares (com, you)
# and message line (banner, a checksum) to $SCREEN_LOG, as "MS NAME VALUE
# SINCE" (the change came after SINCE, by MS: a busy machine can hold the log
# back); log_now is the log's clock. Needs WX and WY.
# The log counts from LOG_T0, not from when it got going: on a busy machine
# it starts late, and a moment taken with log_now must mean the same there.
watch_game() {
  local specs
  mapfile -t specs < <(game_specs)
  SCREEN_LOG=$X11_TMP/screen.log
  LOG_T0=$(date +%s%N)
  "$1" --t0="$LOG_T0" "${specs[@]}" >"$SCREEN_LOG" 2>"$X11_TMP/screenlog.err" &
  SCREENLOG_PID=$!
  poll 5 grep -q ' banner ' "$SCREEN_LOG" || fail "screenlog did not start: $(cat "$X11_TMP/screenlog.err")"
}

# open_watched_game QUINTAP SCREENLOG: a private X server, the game at its
# ready banner, and its window watched (watch_game).
open_watched_game() {
  start_xvfb
  open_game "$1"
  watch_game "$2"
  poll 3 banner_shown || fail "no ready banner"
}

# banner_shown: green text on the message line.
# shellcheck disable=SC2046  # "X Y W H", split on purpose
banner_shown() { has_colour $(banner_area) 00ff00 $((20 * SCALE * SCALE)); }

# wait_exit SECONDS: waits for the game to end; sets EXIT_STATUS. Not in a
# subshell: only this shell can wait for its child.
wait_exit() {
  poll "$1" bash -c "! kill -0 $APP_PID" || fail "the game did not end within $1 s"
  EXIT_STATUS=0
  wait "$APP_PID" || EXIT_STATUS=$?
  APP_PID=""
}

# pixel X Y: the screen pixel as rrggbb (root coordinates).
pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null \
    | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | sed -n 1p | tr 'A-F' 'a-f'
}

# click X Y: a left click at root coordinates (press and release). No --sync:
# it waits for a motion that never comes when the pointer is already there;
# the server handles the fake motion before the fake press anyway.
click() { xdotool mousemove "$1" "$2" click --delay 0 1; }

# win_origin ID: sets WX and WY to the window's top left on the screen.
win_origin() {
  local info
  info=$(xwininfo -id "$1")
  WX=$(sed -n 's/.*Absolute upper-left X: *\([0-9-]*\).*/\1/p' <<<"$info")
  WY=$(sed -n 's/.*Absolute upper-left Y: *\([0-9-]*\).*/\1/p' <<<"$info")
}

# count_near X Y W H RRGGBB: how many pixels of the screen area are near the
# colour. Read as raw bytes: ImageMagick's text output costs half a second for
# a board (seconds on a busy machine), longer than what a test waits for lasts.
count_near() {
  import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null \
    | od -An -v -tu1 -w3 \
    | awk -v w="$5" '
        function h(s) { return index("0123456789abcdef", substr(tolower(s), 1, 1)) * 16 \
                             + index("0123456789abcdef", substr(tolower(s), 2, 1)) - 17 }
        function far(d) { return d < -40 || d > 40 }
        BEGIN { r = h(substr(w, 1, 2)); g = h(substr(w, 3, 2)); b = h(substr(w, 5, 2)) }
        !far($1 - r) && !far($2 - g) && !far($3 - b) { n++ }
        END { print n + 0 }'
}

# All top-level windows, by id.
top_windows() { xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | sort; }

# menu_choose X INDEX COUNT: opens the menu-bar menu whose title lies at
# window x X, and clicks item INDEX of the COUNT items in the list that drops
# down. Needs WX and WY (win_origin).
menu_choose() {
  local before list info lx ly lw lh
  before=$(top_windows)
  click $((WX + $1)) $((WY + 12))
  new_list() { comm -13 <(echo "$before") <(top_windows) | sed -n 1p | grep .; }
  poll 5 new_list || fail "the menu at x $1 did not open"
  list=$(new_list)
  info=$(xwininfo -id "$list")
  lx=$(sed -n 's/.*Absolute upper-left X: *\([0-9-]*\).*/\1/p' <<<"$info")
  ly=$(sed -n 's/.*Absolute upper-left Y: *\([0-9-]*\).*/\1/p' <<<"$info")
  lh=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
  lw=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
  # Mapped is not yet ready: Wine 8 drops a press on a list that has not
  # drawn its items (the list closes, nothing is chosen). Its text shows it
  # is: pixels off the list's own background.
  drawn() {
    local bg
    bg=$(pixel $((lx + 2)) $((ly + 2)))
    [ -n "$bg" ] && [ $((lw * lh - $(count_near "$lx" "$ly" "$lw" "$lh" "$bg"))) -ge 20 ]
  }
  poll 5 drawn || fail "the menu list at x $1 showed no items"
  click $((lx + 20)) $((ly + lh * (2 * $2 + 1) / (2 * $3)))
  unmapped() { ! grep -q IsViewable <<<"$(xwininfo -id "$list" 2>/dev/null)"; }
  poll 5 unmapped || fail "the menu list stayed open"
}

# --- the desktop's edges: its scale and a window manager ---

# set_dpi DPI: the desktop's Xft.dpi as xrdb loads it; before the game starts,
# which reads it when it opens the display.
set_dpi() {
  command -v xrdb >/dev/null || fail "xrdb is not installed (Debian package x11-xserver-utils)"
  echo "Xft.dpi: $1" | xrdb -merge
  [ "$(xrdb -query | sed -n 's/^Xft.dpi:[[:space:]]*//p')" = "$1" ] || fail "xrdb did not take Xft.dpi $1"
}

WM_PID=""
# start_wm [BOTTOM]: runs openbox on the private server until the script ends.
# BOTTOM pixels (default 0) at the foot of the screen are kept free, as a panel
# would keep them: the work area is that much smaller than the screen.
start_wm() {
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/deps.sh test)"
  cat >"$X11_TMP/openbox.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>${1:-0}</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
  openbox --config-file "$X11_TMP/openbox.xml" >"$X11_TMP/wm.log" 2>&1 &
  WM_PID=$!
  trap 'stop_wm; x11_cleanup' EXIT
  wm_ready() { grep -q '_NET_WORKAREA(CARDINAL)' <<<"$(xprop -root _NET_SUPPORTING_WM_CHECK _NET_WORKAREA)"; }
  poll 10 wm_ready || fail "openbox did not start: $(cat "$X11_TMP/wm.log")"
}
stop_wm() {
  if [ -n "$WM_PID" ]; then stop_pid "$WM_PID"; WM_PID=""; fi
}

# work_area: prints the work area as X Y W H (the screen without a window manager).
work_area() {
  local v
  v=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *//p' | cut -d, -f1-4 | tr -d ,)
  if [ -n "$v" ]; then echo "$v"; else xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/0 0 \1 \2/p'; fi
}

# frame_rect ID: prints the window's outer rectangle on the screen, with the
# frame its window manager gave it (_NET_FRAME_EXTENTS), as X Y W H.
frame_rect() {
  local info x y w h l=0 r=0 t=0 b=0 ext
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *\([0-9-]*\).*/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\([0-9-]*\).*/\1/p' <<<"$info")
  w=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
  h=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
  ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
  [ -n "$ext" ] && read -r l r t b <<<"$ext"
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

# stop_desktop: ends the game, the window manager and the X server, so that
# the next case can start a desktop of its own.
stop_desktop() {
  if [ -n "$APP_PID" ]; then
    stop_pid "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
  fi
  stop_wm
  if [ -n "$XVFB_PID" ]; then stop_pid "$XVFB_PID"; XVFB_PID=""; fi
  unset DISPLAY
}

# rect_inside X Y W H AX AY AW AH: the first rectangle lies within the second.
rect_inside() { [ "$1" -ge "$5" ] && [ "$2" -ge "$6" ] && [ $(($1 + $3)) -le $(($5 + $7)) ] && [ $(($2 + $4)) -le $(($6 + $8)) ]; }

# expect_beside SIDE: the About dialog's frame (DIALOG_WIN) lies beside the
# main window's, on the work area; SIDE is right, left or any (it may cover
# the main window, as little as it can). Messages start with $what, if set.
expect_beside() {
  local side=$1 mx my mw mh ax ay aw ah
  read -r ax ay aw ah < <(work_area)
  read -r mx my mw mh < <(frame_rect "$GAME_WIN")
  placed() {
    read -r dx dy dw dh < <(frame_rect "$DIALOG_WIN")
    rect_inside "$dx" "$dy" "$dw" "$dh" "$ax" "$ay" "$aw" "$ah" || return 1
    case $side in
      right) [ "$dx" -ge $((mx + mw)) ] ;;
      left) [ $((dx + dw)) -le "$mx" ] ;;
      any) true ;;
    esac
  }
  poll 3 placed || fail "${what:-}: the dialog at $(frame_rect "$DIALOG_WIN") is not $side of the main window at $mx $my $mw $mh inside the work area $ax $ay $aw $ah"
}

# open_on_desktop GAME SCREEN DPI PANEL: a desktop with a screen of SCREEN
# (WIDTHxHEIGHT) at Xft.dpi DPI, under openbox keeping PANEL pixels free ("-":
# no window manager), and the game open on it; DESKTOP names it for messages.
open_on_desktop() {
  DESKTOP="$2 at $3 dpi"
  [ "$4" = - ] || DESKTOP="$DESKTOP, openbox with a $4-pixel panel"
  XVFB_SCREEN=$2x24 start_xvfb
  set_dpi "$3"
  [ "$4" = - ] || start_wm "$4"
  open_game "$1"
}
