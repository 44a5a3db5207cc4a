# shellcheck shell=bash
# What the real-window test sets share, whatever the display: stopping
# processes, polling with deadlines, judging colours and the game's layout.
# Sourced by tests/x11/lib.sh and tests/wayland/lib.sh, which bring pixel,
# count_near, screen, screen_area and fail for their own screens.

# leave_desktop DIR: forgets the desktop the tests were started from, so that
# nothing the game, FLTK, libdecor, GTK's plugin or Wine start can reach it:
# its X display, its Wayland compositor (also the default wayland-0 in its
# runtime folder, which libwayland tries where WAYLAND_DISPLAY is unset), its
# session bus (GTK and libdecor ask it for the desktop's settings), and the
# settings that pick a display system or a scale. DIR (new, private) becomes
# the runtime folder. A test that runs a bus of its own says so with
# QUINTAP_DBUS_SESSION=1. Each harness calls this before it starts a server.
leave_desktop() {
  unset DISPLAY XAUTHORITY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK I3SOCK \
        FLTK_BACKEND FLTK_SCALING_FACTOR GDK_BACKEND GDK_SCALE GDK_DPI_SCALE \
        LIBDECOR_PLUGIN_DIR LIBDECOR_FORCE_CSD XDG_SESSION_TYPE XDG_CURRENT_DESKTOP
  [ -n "${QUINTAP_DBUS_SESSION:-}" ] || unset DBUS_SESSION_BUS_ADDRESS
  mkdir -m 700 "$1"
  export XDG_RUNTIME_DIR=$1
}

# build_x11_tools DIR: the X11 set's own tools (the close box, the screen log)
# built from their sources into DIR, for runners outside the CMake build.
build_x11_tools() {
  local tool here
  here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
  for tool in wmclose screenlog; do
    g++ -std=c++17 -O2 -o "$1/$tool" "$here/x11/$tool.cpp" -lX11 \
      || { echo "FAIL: could not build $tool" >&2; exit 1; }
  done
}

# The runners that take the X11 set's scripts to another platform's window
# (tests/wine/run.sh, tests/web/x11.sh) run them one after the other and
# tally them alike. script_result SCRIPT STATUS STARTED LOG: one line for it
# (the end of its log where it failed); script_summary SET: the tally, and
# false where any failed.
scripts_passed=0
scripts_failed=()
script_result() {
  local t=$1 status=$2 took=$(($(date +%s) - $3))
  if [ "$status" -eq 0 ]; then
    scripts_passed=$((scripts_passed + 1))
    echo "ok   $t ($took s)"
  else
    scripts_failed+=("$t")
    echo "FAIL $t ($took s, status $status):"
    sed 's/^/     /' "$4" | tail -n 20
  fi
}
script_summary() {
  echo
  echo "$1: $scripts_passed passed, ${#scripts_failed[@]} failed"
  [ ${#scripts_failed[@]} -eq 0 ] || { echo "failed: ${scripts_failed[*]}" >&2; return 1; }
}

# Stops a process and makes sure it is gone: TERM, then KILL after 2 s.
stop_pid() {
  local pid=$1 i
  kill "$pid" 2>/dev/null || return 0
  for i in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.02
  done
  kill -9 "$pid" 2>/dev/null || true
}

# poll SECONDS COMMAND...: runs COMMAND every 20 ms until it succeeds; false
# when the deadline (fractions allowed) passes first. DEADLINE_SCALE (default
# 1) stretches every deadline, for a game that runs slower by design (under
# valgrind, say).
poll() {
  local ms
  ms=$(awk -v s="$1" -v k="${DEADLINE_SCALE:-1}" 'BEGIN { printf "%d", s * k * 1000 }')
  shift
  local end=$(($(date +%s%N) + ms * 1000000))
  while ! "$@" >/dev/null 2>&1; do
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.02
  done
}

# close enough: each channel within 40 of the expected rrggbb.
near() {
  local got=$1 want=$2 i
  [ ${#got} -eq 6 ] || return 1
  for i in 0 2 4; do
    local a=$((16#${got:i:2})) b=$((16#${want:i:2}))
    [ $((a > b ? a - b : b - a)) -le 40 ] || return 1
  done
}

# pixel_is X Y RRGGBB: true when the pixel is near that colour now.
pixel_is() { near "$(pixel "$1" "$2")" "$3"; }

# expect_pixel X Y RRGGBB WHAT [SECONDS]: polls until the pixel is near the colour.
expect_pixel() {
  poll "${5:-3}" pixel_is "$1" "$2" "$3" \
    || fail "$4: pixel ($1,$2) is #$(pixel "$1" "$2"), expected about #$3"
}

# has_colour X Y W H RRGGBB [MIN]: true when at least MIN (default 1) pixels are near it.
has_colour() { [ "$(count_near "$1" "$2" "$3" "$4" "$5")" -ge "${6:-1}" ]; }

# --- the game window's layout: the one copy for every set ---
# Places are in the window's own logical pixels, as the game lays it out;
# each set's lib maps them to its screen with screen X Y and screen_area X Y W H.
# cell I: the centre of board cell I (row x 5 + column; 40 x 40 from 20,70).
cell() { screen $((40 + 40 * ($1 % 5))) $((90 + 40 * ($1 / 5))); }
# The push buttons' centres: Start! (20,350 200 wide), New Game (20,390 130
# wide), Exit (155,390 65 wide), each 30 high.
start_button() { screen 120 365; }
new_game_button() { screen 85 405; }
exit_button() { screen 187 405; }
# score_square SIDE K: the centre of a side's score square K (15 x 15); the
# computer's fill from the left at the top, the player's from the right.
score_square() {
  case $1 in
    com) screen $((27 + 15 * $2)) 57 ;;
    you) screen $((212 - 15 * $2)) 282 ;;
  esac
}
# colour_square SIDE: the centre of a side's colour square (25 x 25).
colour_square() {
  case $1 in
    com) screen 207 52 ;;
    you) screen 32 287 ;;
  esac
}
# Inside the message line, the Start! button and the computer's level label;
# the "Game Level" menu's title.
banner_area() { screen_area 22 312 196 26; }
start_area() { screen_area 22 352 196 26; }
level_label_area() { screen_area 100 38 90 30; }
level_title_area() { screen_area 2 3 76 19; }
# The menu titles' x on the bar, for the scripts that source this.
# shellcheck disable=SC2034
LEVEL_MENU=40 ABOUT_MENU=120

# game_specs: what the screen loggers watch of the game window, one NAME=X,Y
# (or NAME=X,Y,W,H) a line: the cells (c0 .. c24), the score squares (com0 ..
# com4, you0 .. you4), the colour squares (com, you) and the message line
# (banner). Each set's lib places them (cell, score_square, colour_square,
# banner_area).
game_specs() {
  local i k x y w h side
  for i in $(seq 0 24); do
    read -r x y < <(cell "$i")
    echo "c$i=$x,$y"
  done
  for side in com you; do
    for k in 0 1 2 3 4; do
      read -r x y < <(score_square "$side" "$k")
      echo "$side$k=$x,$y"
    done
    read -r x y < <(colour_square "$side")
    echo "$side=$x,$y"
  done
  read -r x y w h < <(banner_area)
  echo "banner=$x,$y,$w,$h"
}

# --- reading a screen log ($SCREEN_LOG, from LOG_T0: each lib's watch_game) ---

# log_now: the screen log's clock now, in ms.
log_now() { echo $((($(date +%s%N) - LOG_T0) / 1000000)); }

# log_first NAME VALUE [AFTER]: the time NAME first shows VALUE at or after
# AFTER (ms; default 0); fails if it never did.
log_first() {
  awk -v n="$1" -v v="$2" -v a="${3:-0}" '$2 == n && $3 == v && $1 >= a { print $1; f = 1; exit }
                                          END { exit !f }' "$SCREEN_LOG"
}

# log_changes NAME FROM TO: "MS VALUE" for each change of NAME after FROM,
# before TO, and " SINCE" where the log gives it (the X11 one does).
log_changes() {
  awk -v n="$1" -v a="$2" -v b="$3" '$2 == n && $1 > a && $1 < b { print $1, $3 ($4 == "" ? "" : " " $4) }' "$SCREEN_LOG"
}

# log_next NAME AFTER: the time of NAME's first change after AFTER; fails
# while there is none.
log_next() { log_changes "$1" "$2" 999999999 | sed -n 1p | grep . | cut -d' ' -f1; }

# log_value NAME AT: what NAME showed at time AT.
log_value() { awk -v n="$1" -v t="$2" '$2 == n && $1 <= t { v = $3 } END { print v }' "$SCREEN_LOG"; }
