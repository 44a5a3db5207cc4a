#!/usr/bin/env bash
# The game under KDE's compositor: a private kwin_wayland on a virtual
# framebuffer (its own D-Bus session, Breeze decorations), input through
# KWin's fake-input protocol (kpointer), the window list and the close
# request through KWin scripts over D-Bus. KWin's screenshots do not work on
# its software renderer: it is judged from the protocol log, the windows'
# geometry and exit codes. A native window with the desktop entry's app_id,
# decorated by kwin (server side), buffer scale 2 at scale 2; the About
# dialog leaves the board in sight; a close request ends the game with 0, a
# lost compositor with one line and 1. Run by scripts/desktops.sh, not ctest.
# Usage: test_kwin.sh QUINTAP KPOINTER
if [ -z "${QUINTAP_DBUS_SESSION:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
  # (Its daemon may say once that it could not raise its file limit.)
  QUINTAP_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
fi
WL_COMPOSITOR=kwin
source "$(dirname "$0")/lib.sh" "$1" "" ""
KPOINTER=$2
for tool in kwin_wayland gdbus jq; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/desktops.sh installs it)"
done
[ -x "$KPOINTER" ] || fail "no kpointer: the build found no fake-input.xml (plasma-wayland-protocols)"
here=$(cd "$(dirname "$0")" && pwd)
entry=$(basename "$(ls "$here"/../../data/*.desktop.in)" .desktop.in)
KWIN_PID="" KP_PID=""
# A common desktop's screen, where the dialog fits beside the game.
read -r SCREEN_W SCREEN_H <<<"${QUINTAP_SCREEN:-1920 1080}"

# start_kwin SCALE: kwin on a virtual screen of $SCREEN_W x $SCREEN_H pixels
# at SCALE, and the pointer; sets WAYLAND_DISPLAY.
start_kwin() {
  unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET FLTK_BACKEND
  export XDG_RUNTIME_DIR=$WL_TMP/run HOME=$WL_TMP/home XDG_CONFIG_HOME=$WL_TMP/config
  rm -rf "$XDG_RUNTIME_DIR"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  mkdir -p "$HOME"
  # Scripts' print() reaches kwin's log as "js: ...".
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 QT_LOGGING_RULES="js=true;kwin_scripting=true" \
    kwin_wayland --virtual --width "$SCREEN_W" --height "$SCREEN_H" --no-lockscreen --socket wl-kwin \
    >"$WL_TMP/kwin.log" 2>&1 &
  KWIN_PID=$!
  OTHER_PIDS+=("$KWIN_PID")
  poll 20 test -S "$XDG_RUNTIME_DIR/wl-kwin" || fail "kwin did not start: $(tail -n 5 "$WL_TMP/kwin.log")"
  poll 20 gdbus introspect --session -d org.kde.KWin -o /Scripting || fail "kwin offers no scripting"
  export WAYLAND_DISPLAY=wl-kwin
  # --scale would only double the pixels; outputs say their scale as set here.
  if [ "$1" != 1 ]; then
    command -v kscreen-doctor >/dev/null || fail "kscreen-doctor is not installed (scripts/desktops.sh installs it)"
    kscreen-doctor "output.Virtual-0.scale.$1" >"$WL_TMP/kscreen.out" 2>&1 \
      || fail "kscreen-doctor could not set scale $1: $(cat "$WL_TMP/kscreen.out")"
  fi
  rm -f "$WL_TMP/kp.in" "$WL_TMP/kp.out"
  mkfifo "$WL_TMP/kp.in" "$WL_TMP/kp.out"
  "$KPOINTER" <"$WL_TMP/kp.in" >"$WL_TMP/kp.out" 2>"$WL_TMP/kp.err" &
  KP_PID=$!
  OTHER_PIDS+=("$KP_PID")
  exec 7>"$WL_TMP/kp.in" 8<"$WL_TMP/kp.out"
  local answer=""
  read -r -t 10 answer <&8 || true
  [ "$answer" = ready ] || fail "no fake pointer: $(cat "$WL_TMP/kp.err")"
}
stop_kwin() {
  exec 7>&- 8<&-
  local p
  for p in "$KP_PID" "$KWIN_PID"; do
    stop_pid "$p"
    wait "$p" 2>/dev/null || true
  done
}

pointer() {
  local answer=""
  echo "$*" >&7
  read -r -t 10 answer <&8 || true
  [ "$answer" = ok ] || fail "kpointer: $* -> ${answer:-nothing}"
}
click() {
  pointer move "$1" "$2"
  pointer press
  pointer release
  pointer move 1 1
}

# kwin_script JS: runs a KWin script; its print() lines, tagged, come back
# from kwin's log.
kwin_script() {
  # Unique without a counter: callers run this in $(...), whose changes are lost.
  local RUN js out n
  RUN=$(date +%s%N)
  js=$WL_TMP/script$RUN.js
  printf '%s\n' "const tag = 'RUN$RUN';" "$1" >"$js"
  out=$(gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript "$js" "quintap$RUN") \
    || return 1
  n=$(grep -oE '[0-9]+' <<<"$out")
  gdbus call --session -d org.kde.KWin -o "/Scripting/Script$n" -m org.kde.kwin.Script.run >/dev/null || return 1
  poll 3 grep -q "RUN$RUN END" "$WL_TMP/kwin.log" || return 1
  sed -n "s/^js: RUN$RUN //p" "$WL_TMP/kwin.log" | grep -v '^END$' || true
}
# window TITLE: "X Y W H CX CY CW CH APP_ID" of that window: its frame and its
# inside, in logical pixels.
window() {
  local all
  all=$(kwin_script "for (const w of workspace.windowList())
      if (w.caption === '$1') print(tag, [w.frameGeometry.x, w.frameGeometry.y, w.frameGeometry.width,
        w.frameGeometry.height, w.clientGeometry.x, w.clientGeometry.y, w.clientGeometry.width,
        w.clientGeometry.height].map(Math.round).join(' '), w.desktopFileName);
    print(tag, 'END');") || return 1
  [ -n "$all" ] && echo "${all%%$'\n'*}"
}

# --- scale 1: the window, the dialog, the close request ---
start_kwin 1
cp "$GAME" "$WL_TMP/Renamed-game"
QUINTAP_WRAPPER="env WAYLAND_DEBUG=client" GAME=$WL_TMP/Renamed-game start_app
log=$WL_TMP/app.err
poll 15 window "Quintap Ver.1.00" || fail "the game's window did not map: $(tail -n 5 "$WL_TMP/kwin.log")"
read -r fx fy fw fh WX WY WW WH app < <(window "Quintap Ver.1.00")
[ "$WW"x"$WH" = 240x460 ] || fail "the window is $WW x $WH, not 240 x 460"
[ "$app" = "$entry" ] || fail "a copy named Renamed-game: app_id \"$app\", not \"$entry\""
grep -q 'xdg_toplevel#[0-9]*\.set_app_id("'"$entry"'")' "$log" || fail "no set_app_id(\"$entry\") in the log"
# Decorations: kwin draws them (server side, mode 2), around the inside.
grep -Eq 'zxdg_toplevel_decoration_v1#[0-9]+\.configure\(2\)' "$log" || fail "kwin does not decorate the window"
[ "$fh" -gt "$WH" ] || fail "no title bar: the frame is ${fw}x$fh around ${WW}x$WH"
echo "kwin: window ${WW}x$WH at ($WX,$WY), frame ${fw}x$fh, app_id $app, decorated by kwin"

# About... > Quintap, clicked as a player would.
click $((WX + ABOUT_MENU)) $((WY + 12))
sleep 0.5
click $((WX + ABOUT_MENU)) $((WY + 35))
poll 10 window "About..." || fail "the About dialog did not open"
read -r dx dy dw dh _ < <(window "About...")
covered=$(cells_covered "$dx" "$dy" "$dw" "$dh")
echo "kwin: the dialog's frame is ${dw}x$dh+$dx+$dy; the game's ${fw}x$fh+$fx+$fy; cells covered: $covered of 25"
# Wayland lets a program say only whose child a window is (lib.sh's
# expect_dialog_child): the compositor then centres the dialog over the game.
expect_dialog_child "$log"

# A close request, as the title bar's close button sends it.
kwin_script "for (const w of workspace.windowList()) if (w.caption === 'Quintap Ver.1.00') w.closeWindow();
  print(tag, 'END');" >/dev/null || fail "kwin could not close the window"
wait_exit 5
[ "$EXIT_STATUS" -eq 0 ] || fail "a close request: status $EXIT_STATUS"
echo "kwin: a close request ended the game with 0"
stop_kwin

# --- scale 2: buffer scale 2 ---
start_kwin 2
QUINTAP_WRAPPER="env WAYLAND_DEBUG=client" start_app
poll 15 window "Quintap Ver.1.00" || fail "scale 2: the game's window did not map"
poll 5 grep -q 'set_buffer_scale(2)' "$log" || fail "scale 2: no surface at buffer scale 2"
poll 5 grep -Eq 'create_buffer\(new id wl_buffer#[0-9]+, [0-9]+, 480, 920, ' "$log" \
  || fail "scale 2: no 480 x 920 buffer: $(grep -o 'create_buffer([^)]*)' "$log" | sort -u | sed -n 1,5p)"
echo "kwin: scale 2, a 480 x 920 buffer at buffer scale 2"

# --- the compositor goes away (no protocol log: its lines would mix with the game's) ---
stop_pid "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_app
poll 15 window "Quintap Ver.1.00" || fail "the game's window did not map again"
exec 7>&- 8<&-
stop_pid "$KP_PID"
kill -KILL "$KWIN_PID"
wait_exit 2
[ "$EXIT_STATUS" -eq 1 ] || fail "lost compositor: status $EXIT_STATUS, not 1"
# GTK (libdecor's GTK plugin) may warn about the accessibility bus, after an empty line.
said=$(grep -v -e 'AT-SPI' -e '^$' "$log" || true)
[ "$said" = "Quintap: lost the connection to the Wayland compositor" ] || fail "lost compositor: the game said: $said"
echo "kwin: lost compositor: status 1, one line"
echo "PASS"
