#!/usr/bin/env bash
# The real-window tests keep to their private servers, also when started from
# inside a desktop session: test_window and test_round run here in the
# environment of a player's desktop, an X display named in DISPLAY that logs
# every client it gets, and, where the game can draw on Wayland (FLTK 1.4), a
# live compositor with a seat (headless sway) named in WAYLAND_DISPLAY and at
# the default wayland-0 of the runtime folder, which logs every window it
# gets. Both tests must pass, and neither display may see a client or a window.
# Usage: test_private_display.sh QUINTAP WMCLOSE SCREENLOG
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
GAME=$1

desk=$X11_TMP/desktop
mkdir -m 700 "$desk"
DESK_PIDS=()
desk_cleanup() {
  local p
  for p in "${DESK_PIDS[@]}"; do stop_pid "$p"; done
  x11_cleanup
}
trap desk_cleanup EXIT

# The desktop's X display: -audit 4 logs each client that connects.
Xvfb -displayfd 3 -audit 4 -screen 0 1024x768x24 -nolisten tcp 3>"$desk/display" >"$desk/xvfb.log" 2>&1 &
DESK_PIDS+=($!)
poll 10 grep -q '^[0-9]' "$desk/display" || fail "the desktop's Xvfb did not start: $(cat "$desk/xvfb.log")"
desk_display=":$(grep -m1 '^[0-9]' "$desk/display")"
poll 10 env DISPLAY="$desk_display" xdpyinfo || fail "no connection to the desktop's Xvfb on $desk_display"
x_clients() { grep -c 'connected from' "$desk/xvfb.log" || true; }

desk_env=(DISPLAY="$desk_display" XDG_RUNTIME_DIR="$desk")
libraries=$(ldd "$GAME")
if grep -q 'libfltk\.so\.1\.4' <<<"$libraries"; then
  for tool in sway swaymsg; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test)"
  done
  printf 'xwayland disable\noutput HEADLESS-1 resolution 1280x1024\n' >"$desk/sway.conf"
  XDG_RUNTIME_DIR=$desk XDG_CONFIG_HOME=$desk/config WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$desk/sway.conf" >"$desk/sway.log" 2>&1 &
  DESK_PIDS+=($!)
  sway_up() { ls "$desk"/sway-ipc.*.sock && ls "$desk"/wayland-[1-9]; }
  poll 10 sway_up || fail "the desktop's sway did not start: $(tail -n 5 "$desk/sway.log")"
  socks=("$desk"/sway-ipc.*.sock) names=("$desk"/wayland-[1-9])
  wl=$(basename "${names[0]}")
  ln -s "$wl" "$desk/wayland-0"
  poll 10 env SWAYSOCK="${socks[0]}" swaymsg -t get_version || fail "the desktop's sway does not answer"
  SWAYSOCK=${socks[0]} swaymsg -t subscribe -m '["window"]' >>"$desk/windows.log" 2>&1 &
  DESK_PIDS+=($!)
  desk_env+=(WAYLAND_DISPLAY="$wl" SWAYSOCK="${socks[0]}")
  # The log is live: the game started as the desktop would start it shows there.
  env "${desk_env[@]}" "$GAME" >"$desk/game.out" 2>&1 &
  probe=$!
  poll 15 grep -q '"change": *"new"' "$desk/windows.log" \
    || fail "the game started on the desktop made no window event there: $(cat "$desk/windows.log" "$desk/game.out")"
  stop_pid "$probe"
  wait "$probe" 2>/dev/null || true
  poll 5 grep -q '"change": *"close"' "$desk/windows.log" || fail "the desktop's compositor did not see the game go"
  : >"$desk/windows.log"
  kind="an X display and a Wayland compositor"
else
  kind="an X display (the game draws on X11 only: no compositor)"
fi
echo "the desktop: $kind"
clients_before=$(x_clients)

problems=()
for t in test_window test_round; do
  status=0
  env "${desk_env[@]}" timeout 60 bash "$here/$t.sh" "$@" >"$X11_TMP/$t.log" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok: $t"
  else
    problems+=("$t failed (status $status) inside the desktop: $(tail -n 3 "$X11_TMP/$t.log")")
  fi
done
[ "$(x_clients)" -eq "$clients_before" ] \
  || problems+=("clients reached the desktop's X display: $(grep 'connected from' "$desk/xvfb.log" | tail -n +"$((clients_before + 1))")")
if grep -q '"change": *"new"' "$desk/windows.log" 2>/dev/null; then
  problems+=("windows reached the desktop's compositor: $(grep -ao '"name": *"[^"]*"' "$desk/windows.log" | sort -u | tr '\n' ' ')")
fi
[ ${#problems[@]} -eq 0 ] || fail "$(printf '%s\n' "${problems[@]}")"
echo "no client and no window reached the desktop"
