#!/usr/bin/env bash
# The game under GNOME's compositor: a private headless mutter (one virtual
# monitor, its own D-Bus session, pipewire for its screen casts), input and
# pictures through a RemoteDesktop session linked to a ScreenCast one
# (mutter_remote.py; the pointer shows in its pictures, parked in the top
# left corner). A native window with the desktop entry's app_id,
# decorated by libdecor (mutter draws no title bars), buffer scale 2 at
# monitor scale 2; a click takes a cell; the About dialog leaves the board in
# sight; the title bar's close button ends the game with 0, a lost
# compositor with one line and 1. Run by scripts/desktops.sh, not by ctest.
# Usage: test_mutter.sh QUINTAP
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
if [ -z "${QUINTAP_DBUS_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
  # (Its daemon may say once that it could not raise its file limit.)
  QUINTAP_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
WL_COMPOSITOR=mutter
source "$(dirname "$0")/lib.sh" "$1" "" ""
for tool in mutter pipewire wireplumber gst-launch-1.0 gdbus python3 convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/desktops.sh installs it)"
done
here=$(cd "$(dirname "$0")" && pwd)
entry=$(basename "$(ls "$here"/../../data/*.desktop.in)" .desktop.in)
MUTTER_PID="" REMOTE_PID="" PW_PIDS=()
# A common desktop's screen, where the dialog fits beside the game.
read -r SCREEN_W SCREEN_H <<<"${QUINTAP_SCREEN:-1920 1080}"

# start_mutter W H [SCALE]: mutter with one virtual monitor of W x H pixels at
# SCALE (default 1), pipewire and the remote session; sets WAYLAND_DISPLAY.
start_mutter() {
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET FLTK_BACKEND
  SCALE=${3:-1}
  export XDG_RUNTIME_DIR=$WL_TMP/run HOME=$WL_TMP/home GSETTINGS_BACKEND=keyfile
  export XDG_CONFIG_HOME=$WL_TMP/config XDG_DATA_HOME=$WL_TMP/data XDG_STATE_HOME=$WL_TMP/state
  rm -rf "$XDG_RUNTIME_DIR"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$HOME"
  # No map animation: frames show windows where they settle.
  gsettings set org.gnome.desktop.interface enable-animations false \
    || fail "gsettings could not turn the animations off"
  pipewire >"$WL_TMP/pipewire.log" 2>&1 &
  PW_PIDS=($!)
  # Its session manager gives up at once where pipewire does not answer yet.
  poll 10 test -S "$XDG_RUNTIME_DIR/pipewire-0" || fail "pipewire did not start: $(tail -n 3 "$WL_TMP/pipewire.log")"
  wireplumber >"$WL_TMP/wireplumber.log" 2>&1 &
  PW_PIDS+=($!)
  mutter --headless --wayland --no-x11 --wayland-display wl-mutter --virtual-monitor "${1}x$2" \
    >"$WL_TMP/mutter.log" 2>&1 &
  MUTTER_PID=$!
  OTHER_PIDS+=("$MUTTER_PID" "${PW_PIDS[@]}")
  poll 15 test -S "$XDG_RUNTIME_DIR/wl-mutter" || fail "mutter did not start: $(tail -n 5 "$WL_TMP/mutter.log")"
  poll 15 gdbus introspect --session -d org.gnome.Mutter.RemoteDesktop -o /org/gnome/Mutter/RemoteDesktop \
    || fail "mutter offers no RemoteDesktop: $(tail -n 5 "$WL_TMP/mutter.log")"
  export WAYLAND_DISPLAY=wl-mutter
  [ "$SCALE" = 1 ] || python3 "$here/mutter_remote.py" --scale "$SCALE" >"$WL_TMP/scale.out" 2>&1 \
    || fail "mutter did not take scale $SCALE: $(cat "$WL_TMP/scale.out")"
  # Through FIFOs on fds 7 and 8, which subshells (pipes, $(...)) share;
  # a coproc's fds they would not.
  rm -f "$WL_TMP/remote.in" "$WL_TMP/remote.out"
  mkfifo "$WL_TMP/remote.in" "$WL_TMP/remote.out"
  python3 "$here/mutter_remote.py" <"$WL_TMP/remote.in" >"$WL_TMP/remote.out" 2>"$WL_TMP/remote.err" &
  REMOTE_PID=$!
  OTHER_PIDS+=("$REMOTE_PID")
  exec 7>"$WL_TMP/remote.in" 8<"$WL_TMP/remote.out"
  remote_says ready || fail "no remote session: $(cat "$WL_TMP/remote.err")"
  kill -0 "${PW_PIDS[1]}" || fail "wireplumber ended: $(tail -n 3 "$WL_TMP/wireplumber.log")"
}

stop_mutter() {
  local p
  exec 7>&- 8<&-
  for p in "$REMOTE_PID" "$MUTTER_PID" "${PW_PIDS[@]}"; do
    stop_pid "$p"
    wait "$p" 2>/dev/null || true
  done
}

# remote_says WANT [COMMAND...]: sends a command to the remote session and
# checks its answer.
remote_says() {
  local want=$1 answer=""
  shift
  [ $# -eq 0 ] || echo "$*" >&7
  read -r -t 90 answer <&8 || true
  [ "$answer" = "$want" ] || { echo "remote: $* -> ${answer:-nothing}" >&"$FAIL_FD"; return 1; }
}
remote() { remote_says ok "$@" || fail "the remote session failed at: $*"; }

# The lib's pixel readers, from a frame of the screen cast.
area_rgb() {
  remote shot "$WL_TMP/frame.png"
  convert "$WL_TMP/frame.png" -alpha off -crop "$(($3 * SCALE))x$(($4 * SCALE))+$(($1 * SCALE))+$(($2 * SCALE))" \
    -depth 8 ppm:- | tail -c $(($3 * $4 * SCALE * SCALE * 3)) | od -An -v -tx1 -w3 | tr -d ' '
}
# frame FILE: the whole monitor.
frame() { remote shot "$1"; }

# locate_game: WX WY of the game's inside from a frame, by its blue colour
# square (layout 195,40, 25 x 25; its centre at 207.5, 52.5).
locate_game() {
  local box w h x y
  frame "$WL_TMP/locate.png"
  box=$(convert "$WL_TMP/locate.png" -alpha off -fuzz 25% -fill '#ff00ff' -opaque '#0000ff' -fuzz 0 \
    -fill black +opaque '#ff00ff' -format '%@' info:)
  IFS='x+' read -r w h x y <<<"$box"
  [ "${w:-0}" -ge 10 ] && [ "${w:-0}" -le 60 ] || return 1
  WX=$(((2 * x + w) / (2 * SCALE) - 207)) WY=$(((2 * y + h) / (2 * SCALE) - 52))
}

# placed: the window found twice at the same place, its ready banner shown.
placed() {
  local was="${WX:-} ${WY:-}"
  locate_game && [ "$was" = "$WX $WY" ] && banner_shown
}

click() {
  remote move $(($1 * SCALE)) $(($2 * SCALE))
  # A window the pointer just entered takes a press only a moment later.
  sleep 0.2
  remote press
  remote release
  remote move 1 1
}

# --- scale 1: the window, a click, the dialog, the close button ---
start_mutter "$SCREEN_W" "$SCREEN_H"
cp "$GAME" "$WL_TMP/Renamed-game"
QUINTAP_WRAPPER="env WAYLAND_DEBUG=client" GAME=$WL_TMP/Renamed-game start_app
log=$WL_TMP/app.err
poll 15 grep -q 'set_title("Quintap Ver.1.00")' "$log" || fail "no title request"
poll 15 placed || fail "the game's window does not show: $(grep -v '^\[' "$log" | sed -n 1,5p)"
grep -q 'xdg_toplevel#[0-9]*\.set_app_id("'"$entry"'")' "$log" \
  || fail "app_id is not \"$entry\" (a copy named Renamed-game): $(grep -o 'set_app_id([^)]*)' "$log" | sort -u)"
# libdecor draws the title bar in a subsurface above the window.
grep -q 'wl_subcompositor#[0-9]*\.get_subsurface' "$log" || fail "no decorations: libdecor made no subsurface"
echo "mutter: window at ($WX,$WY), app_id $entry, decorated by libdecor"
cp "$WL_TMP/locate.png" "${TMPDIR:-/tmp}/quintap-mutter-game.png"

read -r x y < <(cell 12)
before=$(pixel "$x" "$y")
click "$x" "$y"
expect_pixel "$x" "$y" ff0000 "a click on cell 12 (it showed #$before)" 5

# About... > Quintap: where the dialog opens, and how much of the board it covers.
frame "$WL_TMP/before.png"
click $((WX + ABOUT_MENU)) $((WY + 12))
sleep 0.5
click $((WX + ABOUT_MENU)) $((WY + 35))
dialog_open() {
  frame "$WL_TMP/after.png"
  # Not the pointer, parked in the top left corner.
  box=$(convert "$WL_TMP/before.png" "$WL_TMP/after.png" -alpha off -compose difference -composite -threshold 10% \
    -fill black -draw 'rectangle 0,0 63,63' -format '%@' info:)
  IFS='x+' read -r dw dh dx dy <<<"$box"
  [ "${dw:-0}" -ge 300 ] && [ "${dh:-0}" -ge 300 ]
}
poll 10 dialog_open || fail "the About dialog did not open (changed: ${box:-nothing})"
sleep 1
frame "$WL_TMP/after.png"
dialog_open
cp "$WL_TMP/after.png" "${TMPDIR:-/tmp}/quintap-mutter-dialog.png"
covered=$(cells_covered "$dx" "$dy" "$dw" "$dh")
echo "mutter: the dialog (with its shadow) covers ${dw}x$dh+$dx+$dy; the game is at ($WX,$WY) 240x460; cells covered: $covered of 25"
# Wayland lets a program say only whose child a window is (lib.sh's
# expect_dialog_child): the compositor then centres the dialog over the game.
expect_dialog_child "$log"

# Its Close button (centred at its foot) hides it again ...
click $((dx + dw / 2)) $((dy + dh - 22))
dialog_closed() { ! dialog_open; }
poll 10 dialog_closed || fail "the dialog's Close button did not close it"
# ... and the game's title bar's close button (libdecor's, at its right end)
# ends the game.
click $((WX + 240 - 18)) $((WY - 18))
wait_exit 5
[ "$EXIT_STATUS" -eq 0 ] || fail "the close button: status $EXIT_STATUS: $(grep -v '^\[' "$log" | sed -n 1,3p)"
echo "mutter: the title bar's close button ended the game with 0"
stop_mutter

# --- scale 2: buffer scale 2 ---
start_mutter 2048 1536 2
QUINTAP_WRAPPER="env WAYLAND_DEBUG=client" start_app
poll 15 grep -q 'set_buffer_scale(2)' "$log" || fail "scale 2: no surface at buffer scale 2"
poll 15 grep -Eq 'create_buffer\(new id wl_buffer#[0-9]+, [0-9]+, 480, 920, ' "$log" \
  || fail "scale 2: no 480 x 920 buffer: $(grep -o 'create_buffer([^)]*)' "$log" | sort -u | sed -n 1,5p)"
WX="" WY=""
poll 15 placed || fail "scale 2: the game's window does not show"
cp "$WL_TMP/locate.png" "${TMPDIR:-/tmp}/quintap-mutter-scale2.png"
echo "mutter: scale 2, a 480 x 920 buffer at buffer scale 2"

# --- the compositor goes away (no protocol log: its lines would mix with the game's) ---
stop_pid "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_app
WX="" WY=""
poll 15 placed || fail "the game's window does not show again"
exec 7>&- 8<&-
stop_pid "$REMOTE_PID"
kill -KILL "$MUTTER_PID"
wait_exit 2
[ "$EXIT_STATUS" -eq 1 ] || fail "lost compositor: status $EXIT_STATUS, not 1"
# GTK (libdecor's GTK plugin) may warn about the accessibility bus, after an empty line.
said=$(grep -v -e 'AT-SPI' -e '^$' "$log" || true)
[ "$said" = "Quintap: lost the connection to the Wayland compositor" ] || fail "lost compositor: the game said: $said"
echo "mutter: lost compositor: status 1, one line"
echo "PASS"
