#!/usr/bin/env bash
# A close request that comes while a menu list is open is not lost: it closes
# the list and ends the game with status 0, as in every other state. Once from
# a bare client (the Game Level list, no window manager), once from wmctrl
# through openbox (the About... list).
# Usage: test_close_menu.sh QUINTAP WMCLOSE
source "$(dirname "$0")/lib.sh"
GAME=$1
WMCLOSE=$2

# menu title x, how the request is sent
cases=(
  "40 wmclose"
  "120 wmctrl"
)
for row in "${cases[@]}"; do
  read -r title how <<<"$row"
  what="$how with the list at x $title open"
  start_xvfb
  if [ "$how" = wmctrl ]; then
    command -v wmctrl >/dev/null || fail "wmctrl is not installed (scripts/deps.sh test)"
    start_wm
  fi
  open_game "$GAME"
  before=$(top_windows)
  click $((WX + title)) $((WY + 12))
  new_list() { comm -13 <(echo "$before") <(top_windows) | sed -n 1p | grep .; }
  poll 5 new_list || fail "$what: the list did not open"
  if [ "$how" = wmctrl ]; then
    wmctrl -i -c "$GAME_WIN" || fail "$what: wmctrl could not ask"
  else
    "$WMCLOSE" "$GAME_WIN" || fail "$what: could not send the close request"
  fi
  wait_exit 5
  [ "$EXIT_STATUS" -eq 0 ] || fail "$what: the game ended with status $EXIT_STATUS"
  stop_desktop
done
echo "PASS"
