# shellcheck shell=bash
# Its variables (WX, EXIT_STATUS, ...) are read by the scripts that source it,
# and its small predicates run through poll: neither is visible from here.
# shellcheck disable=SC2034,SC2317
# Shared helpers for the real-window tests on Wayland: a private headless
# compositor (sway) with no X server anywhere, a pointer kept alive on its
# seat, screenshots (grim), windows from the compositor's tree. Sourced by
# each test_*.sh, which get: QUINTAP VPOINTER SKIP-REASON.
# Every check fails the script; a skip is one line and status 77.
set -euo pipefail
# shellcheck source=tests/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../harness.sh"

GAME=$1
VPOINTER=$2
if [ -n "${3:-}" ]; then
  echo "SKIP: $3"
  exit 77
fi

WL_TMP=$(mktemp -d "${TMPDIR:-/tmp}/quintap-wl.XXXXXX")
# The desktop this was started from is forgotten before anything starts;
# each compositor then gets a runtime folder of its own.
leave_desktop "$WL_TMP/session"
SWAY_PID=""
WESTON_PID=""
APP_PID=""
POINTER_PID=""
GRIMLOG_PID=""
# Whatever else a test starts (an X server, say), stopped at the end.
OTHER_PIDS=()

wl_cleanup() {
  local p
  for p in "$GRIMLOG_PID" "$APP_PID" "$POINTER_PID" "$SWAY_PID" "$WESTON_PID" "${OTHER_PIDS[@]}"; do
    [ -n "$p" ] && stop_pid "$p"
  done
  wait 2>/dev/null || true
  rm -rf "$WL_TMP"
}
trap wl_cleanup EXIT

# To the test's own stderr, also from inside a check that poll runs with its
# output thrown away.
exec {FAIL_FD}>&2
fail() {
  {
    echo "FAIL: $*"
    if [ -n "$SWAY_PID" ] && grim "$WL_TMP/failure.png" 2>/dev/null; then
      cp "$WL_TMP/failure.png" "${TMPDIR:-/tmp}/quintap-wayland-failure.png" \
        && echo "screen at failure: ${TMPDIR:-/tmp}/quintap-wayland-failure.png"
    fi
    [ -s "$WL_TMP/app.err" ] && echo "the game said: $(head -c 2000 "$WL_TMP/app.err")"
  } >&"$FAIL_FD"
  exit 1
}

# The tests under the desktops' compositors (mutter, kwin) bring their own.
if [ "${WL_COMPOSITOR:-sway}" = sway ]; then
  for tool in sway swaymsg grim jq; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test)"
  done
  [ -x "$VPOINTER" ] || fail "no pointer client: the build found no wayland-client or wayland-scanner (scripts/deps.sh test)"
fi

# start_sway [SCALE]: a headless compositor with one 1280 x 1024 output at
# SCALE (default 1; the game's window fits it at 2), no XWayland and no X server; the game, the pointer and
# the tools below talk to it only. The user's session is never touched.
start_sway() {
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET SWAYSOCK FLTK_BACKEND
  SCALE=${1:-1}
  export XDG_RUNTIME_DIR=$WL_TMP/run
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  cat >"$WL_TMP/sway.conf" <<CONF
xwayland disable
output HEADLESS-1 resolution 1280x1024 position 0 0 scale ${1:-1}
default_border none
default_floating_border none
focus_follows_mouse no
CONF
  # Its own config folder: no user configuration reaches it.
  XDG_CONFIG_HOME=$WL_TMP/config WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$WL_TMP/sway.conf" >"$WL_TMP/sway.log" 2>&1 &
  SWAY_PID=$!
  sway_up() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock && ls "$XDG_RUNTIME_DIR"/wayland-[0-9]; }
  poll 10 sway_up || fail "sway did not start: $(tail -n 5 "$WL_TMP/sway.log")"
  local socks=("$XDG_RUNTIME_DIR"/sway-ipc.*.sock) names=("$XDG_RUNTIME_DIR"/wayland-[0-9])
  SWAYSOCK=${socks[0]}
  WAYLAND_DISPLAY=$(basename "${names[0]}")
  export SWAYSOCK WAYLAND_DISPLAY
  poll 10 swaymsg -t get_version || fail "sway does not answer: $(tail -n 5 "$WL_TMP/sway.log")"
  # The seat's pointer, parked in the corner: grim shows the cursor too.
  PARK_X=$((1280 / SCALE - 1)) PARK_Y=$((1024 / SCALE - 1))
  "$VPOINTER" 1279 1023 >"$WL_TMP/pointer.out" 2>"$WL_TMP/pointer.err" &
  POINTER_PID=$!
  poll 5 grep -qx ready "$WL_TMP/pointer.out" || fail "no pointer: $(cat "$WL_TMP/pointer.err")"
}

# start_weston NAME: beside sway, a headless weston listening at NAME in the
# same runtime folder. Its headless backend offers no seat at all, as a
# display-only session. Sets WESTON_PID.
start_weston() {
  command -v weston >/dev/null || fail "weston is not installed (scripts/deps.sh test)"
  XDG_CONFIG_HOME=$WL_TMP/config weston --backend=headless --renderer=noop --shell=kiosk --socket="$1" \
    >"$WL_TMP/weston-$1.log" 2>&1 &
  WESTON_PID=$!
  poll 10 test -S "$XDG_RUNTIME_DIR/$1" || fail "weston did not start: $(tail -n 5 "$WL_TMP/weston-$1.log")"
}

# start_app: runs the game in the background, its output in the temp dir.
# QUINTAP_WRAPPER, if set, is a command the game runs under (strace, say).
start_app() {
  # shellcheck disable=SC2086
  ${QUINTAP_WRAPPER:-} "$GAME" >"$WL_TMP/app.out" 2>"$WL_TMP/app.err" &
  APP_PID=$!
}

# window_info TITLE: "X Y W H APP_ID ID" of the mapped window with this title:
# where its content lies in the layout, and its size (output-independent,
# logical pixels).
window_info() {
  swaymsg -t get_tree | jq -er --arg t "$1" '
    [.. | objects | select(.name? == $t and .pid? != null and (.type == "con" or .type == "floating_con") and .visible != false)]
    | if length == 0 then error("no such window") else .[0] end
    | "\(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.app_id) \(.id)"'
}

# move_window TITLE X Y: has the compositor move the window, as a player would.
move_window() {
  local id
  id=$(window_info "$1" | cut -d' ' -f6)
  swaymsg -q "[con_id=$id] move position $2 $3" || fail "sway could not move \"$1\""
}

# open_game: starts the game and waits for its window; sets WX, WY (its top
# left in logical pixels), WW, WH and APP_ID.
open_game() {
  start_app
  poll 15 window_info "Quintap Ver.1.00" || fail "the game's window did not map"
  # The compositor may still move it as it maps (sway centres floating
  # windows): where it is once its first frame, the ready banner, shows there.
  placed() {
    read -r WX WY WW WH APP_ID _ < <(window_info "Quintap Ver.1.00") && banner_shown
  }
  poll 5 placed || fail "the window shows no ready banner"
  read -r WX WY WW WH APP_ID _ < <(window_info "Quintap Ver.1.00")
}

# --- where the layout (tests/harness.sh) lies: logical pixels of the compositor ---
screen() { echo $((WX + $1)) $((WY + $2)); }
screen_area() { echo $((WX + $1)) $((WY + $2)) "$3" "$4"; }

# --- pointer ---

# click X Y: a left click at a point of the layout (press and release).
click() {
  swaymsg -q seat seat0 cursor set "$1" "$2" || fail "sway did not move the pointer"
  swaymsg -q seat seat0 cursor press button1 || fail "sway did not press the button"
  swaymsg -q seat seat0 cursor release button1 || fail "sway did not release the button"
  # Out of grim's pictures again.
  swaymsg -q seat seat0 cursor set "$PARK_X" "$PARK_Y"
}

# area_sum X Y W H: a checksum of what the area shows.
area_sum() { area_rgb "$1" "$2" "$3" "$4" | md5sum | cut -d' ' -f1; }

# open_list TITLE-X: clicks the menu-bar title at window x TITLE-X and waits
# for its list to show below it (popups are not in the compositor's tree).
open_list() {
  local before
  before=$(area_sum $((WX + $1 - 40)) $((WY + 26)) 100 40)
  click $((WX + $1)) $((WY + 12))
  list_shown() { [ "$(area_sum $((WX + $1 - 40)) $((WY + 26)) 100 40)" != "$before" ]; }
  poll 5 list_shown "$1" || fail "the list of the menu at x $1 did not open"
}

# --- pixels (grim, PPM) ---

# The output's scale (start_sway): grim's pictures have SCALE x SCALE pixels
# for each logical one.
SCALE=1

# area_rgb X Y W H: the area's pixels, one rrggbb a line, at the output's scale.
area_rgb() {
  # grim writes "P6\nW H\n255\n" and the pixels: three bytes each.
  grim -t ppm -g "$1,$2 $3x$4" - 2>/dev/null | tail -c $(($3 * $4 * SCALE * SCALE * 3)) | od -An -v -tx1 -w3 | tr -d ' '
}

# pixel X Y: the pixel at a point of the layout, as rrggbb.
# Read whole, then cut: under pipefail a reader that stops early (head) can
# make the writer die of SIGPIPE, and the pipe false.
pixel() {
  local all
  all=$(area_rgb "$1" "$2" 1 1)
  echo "${all%%$'\n'*}"
}

# count_near X Y W H RRGGBB: how many of the area's pixels are near the colour.
count_near() {
  area_rgb "$1" "$2" "$3" "$4" | awk -v w="$5" '
    function h(s) { return index("0123456789abcdef", substr(s, 1, 1)) * 16 + index("0123456789abcdef", substr(s, 2, 1)) - 17 }
    { ok = 1
      for (i = 1; i <= 5; i += 2) { d = h(substr($0, i, 2)) - h(substr(w, i, 2)); if (d < -40 || d > 40) ok = 0 }
      n += ok }
    END { print n + 0 }'
}

# banner_shown: green text on the message line.
# shellcheck disable=SC2046  # "X Y W H", split on purpose
banner_shown() { has_colour $(banner_area) 00ff00 8; }

# --- what the screen did over time (grimlog, built beside the pointer client) ---

# watch_game: logs every change of the game window's cells (c0 .. c24),
# score squares (com0 .. com4, you0 .. you4), colour squares (com, you) and
# message line (banner, a checksum) to $SCREEN_LOG, as "MS NAME VALUE";
# log_now is the log's clock. Needs WX and WY.
watch_game() {
  local specs
  mapfile -t specs < <(game_specs)
  SCREEN_LOG=$WL_TMP/screen.log
  LOG_T0=$(date +%s%N)
  "$(dirname "$VPOINTER")/grimlog" "${specs[@]}" >"$SCREEN_LOG" 2>"$WL_TMP/grimlog.err" &
  GRIMLOG_PID=$!
  poll 5 grep -q ' banner ' "$SCREEN_LOG" || fail "grimlog did not start: $(cat "$WL_TMP/grimlog.err")"
}

# wait_exit SECONDS: waits for the game to end; sets EXIT_STATUS. Not in a
# subshell: only this shell can wait for its child.
wait_exit() {
  poll "$1" bash -c "! kill -0 $APP_PID" || fail "the game did not end within $1 s"
  EXIT_STATUS=0
  wait "$APP_PID" || EXIT_STATUS=$?
  APP_PID=""
}

# stop_desktop: ends the game, the pointer and the compositor, so that the
# next case can start one of its own.
stop_desktop() {
  local p
  for p in "$GRIMLOG_PID" "$APP_PID" "$POINTER_PID" "$SWAY_PID" "$WESTON_PID"; do
    if [ -n "$p" ]; then stop_pid "$p"; wait "$p" 2>/dev/null || true; fi
  done
  GRIMLOG_PID="" APP_PID="" POINTER_PID="" SWAY_PID="" WESTON_PID=""
  rm -rf "$XDG_RUNTIME_DIR"
}

# --- the About dialog's place (the compositor's to choose) ---

# cells_covered X Y W H: how many of the board's cells' centres the area covers.
cells_covered() {
  local i x y n=0
  for i in $(seq 0 24); do
    read -r x y < <(cell "$i")
    [ "$x" -ge "$1" ] && [ "$x" -lt $(($1 + $3)) ] && [ "$y" -ge "$2" ] && [ "$y" -lt $(($2 + $4)) ] && n=$((n + 1))
  done
  echo "$n"
}

# expect_dialog_child LOG: in the client's protocol log (WAYLAND_DEBUG), the
# About dialog is the main window's child. That is all Wayland lets a
# program say of where a window goes; without a parent the dialog would
# cover the game all the same (mutter centres it on the screen, kwin
# cascades it from the game) and sway would tile it.
expect_dialog_child() {
  local mains
  mains=$(grep -o 'xdg_toplevel#[0-9]*\.set_title("Quintap Ver.1.00")' "$1" | cut -d. -f1)
  grep -Eq "xdg_toplevel#[0-9]+\.set_parent\(${mains%%$'\n'*}\)" "$1" || fail "the dialog is no child of the main window"
}
