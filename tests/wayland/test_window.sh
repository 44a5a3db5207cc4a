#!/usr/bin/env bash
# The game on a Wayland compositor with no X server anywhere: a native
# Wayland window (xdg-shell, not XWayland), 240 x 460 logical pixels at
# output scale 1 and 2, drawn at buffer scale 2 on the scale-2 output (a
# 480 x 920 buffer: sharp, not enlarged), titled "Quintap Ver.1.00", with
# the desktop entry's name as its app_id, also where the program's file is
# called otherwise. The About dialog is a child of the
# main window (set_parent), and the game goes on while it is open.
# Usage: test_window.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"
src=$(cd "$(dirname "$0")/../.." && pwd)
entry=$(basename "$(ls "$src"/data/*.desktop.in)" .desktop.in)

for scale in 1 2; do
  what="output scale $scale"
  start_sway "$scale"
  # Each request the game makes, as libwayland logs it.
  WAYLAND_DEBUG=client open_game
  [ "$WW"x"$WH" = 240x460 ] || fail "$what: window is $WW x $WH, not 240 x 460"
  [ "$APP_ID" = "$entry" ] || fail "$what: app_id \"$APP_ID\", not the desktop entry's name \"$entry\""
  shell=$(swaymsg -t get_tree | jq -r '[.. | objects | select(.name? == "Quintap Ver.1.00")][0].shell')
  [ "$shell" = xdg_shell ] || fail "$what: the window's shell is \"$shell\", not xdg_shell (native Wayland)"
  log=$WL_TMP/app.err
  grep -q 'xdg_toplevel#[0-9]*\.set_title("Quintap Ver.1.00")' "$log" || fail "$what: no title request in the log"
  grep -q "set_buffer_scale($scale)" "$log" || fail "$what: no surface at buffer scale $scale"
  grep -Eq "create_buffer\(new id wl_buffer#[0-9]+, [0-9]+, $((240 * scale)), $((460 * scale)), " "$log" \
    || fail "$what: no $((240 * scale)) x $((460 * scale)) buffer: $(grep -o 'create_buffer([^)]*)' "$log" | sort -u | sed -n 1,5p)"

  # About... > Quintap: the dialog maps as the main window's child ...
  # All matches, then the first: head would stop grep early, and under
  # pipefail its SIGPIPE would fail the assignment.
  mains=$(grep -o 'xdg_toplevel#[0-9]*\.set_title("Quintap Ver.1.00")' "$log" | cut -d. -f1)
  main=${mains%%$'\n'*}
  open_list "$ABOUT_MENU"
  # Its first item, Quintap, 10 pixels below the bar.
  click $((WX + ABOUT_MENU)) $((WY + 35))
  poll 5 window_info "About..." || fail "$what: About... > Quintap showed no dialog"
  read -r _ _ _ _ dialog_id _ < <(window_info "About...")
  [ "$dialog_id" = "$entry" ] || fail "$what: the dialog's app_id is \"$dialog_id\", not \"$entry\""
  # Drawn: its white text area shows.
  dialog_drawn() { read -r dx dy _ < <(window_info "About...") && has_colour $((dx + 100)) $((dy + 100)) 50 50 ffffff 500; }
  poll 5 dialog_drawn || fail "$what: the dialog shows no text area"
  poll 2 grep -Eq "xdg_toplevel#[0-9]+\.set_parent\($main\)" "$log" \
    || fail "$what: the dialog is no child of the main window ($main): $(grep -o 'set_parent([^)]*)' "$log" | sed -n 1,3p)"
  # ... and the game goes on: a click still takes a cell. The compositor
  # placed the dialog over the game; the two are moved apart first, as a
  # player would.
  move_window "About..." 0 0
  move_window "Quintap Ver.1.00" $((1280 / scale - 240)) 0
  moved() { read -r WX WY WW WH APP_ID _ < <(window_info "Quintap Ver.1.00") && [ "$WX" -eq $((1280 / scale - 240)) ]; }
  poll 3 moved || fail "$what: the game's window did not move"
  read -r x y < <(cell 14)
  click "$x" "$y"
  expect_pixel "$x" "$y" ff0000 "$what: a click on the board with the dialog open"
  stop_desktop
done

# The app_id is the desktop entry's name whatever the program's file is
# called: FLTK would name the window after it.
cp "$GAME" "$WL_TMP/Renamed-game"
GAME=$WL_TMP/Renamed-game
start_sway 1
open_game
[ "$APP_ID" = "$entry" ] || fail "a copy named Renamed-game: app_id \"$APP_ID\", not \"$entry\""
stop_desktop
echo "PASS"
