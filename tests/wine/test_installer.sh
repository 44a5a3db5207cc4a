#!/usr/bin/env bash
# The installer under Wine: it asks for no administrator rights; its silent
# install (/S) puts the game, README.txt, LICENSE and an uninstaller in
# %LOCALAPPDATA%\Programs\Quintap, a Start-menu entry in the user's own Start
# menu and the game under installed apps (the HKCU Uninstall key); the game
# started from the Start-menu entry runs; the silent uninstall removes every
# file and key the install made, and nothing else.
# Usage: test_installer.sh QUINTAP WMCLOSE SCREENLOG   (QUINTAP_SETUP: the installer)
source "$(dirname "$0")/lib.sh"
WMCLOSE=$2
: "${QUINTAP_SETUP:?the installer}"
KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quintap'

# Its manifest asks to run as the user who starts it, never elevated.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$QUINTAP_SETUP" \
  || fail "the installer's manifest does not ask for asInvoker (no administrator rights)"

# Wine's desktop takes the display it finds when its server starts: the X
# server first, for everything here.
start_xvfb

# The prefix's files as they were, to tell what the install left behind
# (files: a folder such as Programs may stay, as Windows has it). Wine's own
# (windows, the temp folders) are not the game's.
snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . \( -path ./windows -o -path '*/Temp' -o -path '*/temp' \) -prune -o ! -type d -print) | sort
}
snapshot >"$X11_TMP/before"

# reg_value NAME: the value NAME under the game's Uninstall key, or nothing.
reg_value() {
  timeout 60 wine reg query "$KEY" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}

status=0
timeout 300 wine "$QUINTAP_SETUP" /S >"$X11_TMP/setup.out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the silent install ended with status $status: $(cat "$X11_TMP/setup.out")"

local_app=$(windows_env LOCALAPPDATA)
start_menu="$(windows_env APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs"
dir=$(unix_path "$local_app\\Programs\\Quintap")
lnk=$(unix_path "$start_menu\\Quintap.lnk")
{ [ -n "$dir" ] && [ -n "$lnk" ]; } || fail "could not find the prefix's folders (LOCALAPPDATA: $local_app)"
for f in quintap.exe README.txt LICENSE uninstall.exe; do
  [ -f "$dir/$f" ] || fail "the install did not put $f in $dir: $(find "$dir" -mindepth 1 -printf '%f ' 2>&1)"
done
cmp -s "$dir/quintap.exe" "$QUINTAP_EXE" || fail "the installed quintap.exe is not the game built"
[ -f "$lnk" ] || fail "no Start-menu entry at $lnk"
[ "$(reg_value DisplayName)" = Quintap ] || fail "installed apps do not list Quintap: DisplayName is '$(reg_value DisplayName)'"
uninstall=$(reg_value UninstallString)
[ "$uninstall" = "\"$local_app\\Programs\\Quintap\\uninstall.exe\"" ] || fail "the uninstall command is '$uninstall'"
[ -n "$(reg_value DisplayVersion)" ] || fail "installed apps show no version"

# The Start-menu entry starts the installed game (start.exe follows the
# shortcut as Explorer does, and returns at once).
timeout 120 wine start "$start_menu\\Quintap.lnk" >"$X11_TMP/start.out" 2>&1 || fail "the Start-menu entry did not start: $(cat "$X11_TMP/start.out")"
poll 15 window_id "Quintap Ver.1.00" || fail "the installed game showed no window"
GAME_WIN=$(window_id "Quintap Ver.1.00")
win_origin "$GAME_WIN"
game_pid=$(pgrep -f -n 'Programs.Quintap.quintap\.exe' || true)
[ -n "$game_pid" ] || fail "the running game is not the installed one"
poll 5 banner_shown || fail "the installed game shows no banner"
read -r x y < <(cell 12)
click "$x" "$y"
expect_pixel "$x" "$y" ff0000 "cell 12 of the installed game after a press"
"$WMCLOSE" "$GAME_WIN" || fail "could not close the installed game"
ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 10 ended || fail "the installed game did not end on a close request"

# The silent uninstall copies itself to the temp folder, runs from there and
# returns at once: its work shows a little later.
timeout 120 wine "$dir/uninstall.exe" /S >"$X11_TMP/uninstall.out" 2>&1 \
  || fail "the silent uninstall did not start: $(cat "$X11_TMP/uninstall.out")"
removed() { [ ! -e "$dir" ] && [ ! -e "$lnk" ]; }
poll 60 removed || fail "the uninstall left: $(find "$dir" -mindepth 1 -printf '%f ' 2>/dev/null) $([ -e "$lnk" ] && echo "$lnk")"
key_gone() { ! timeout 60 wine reg query "$KEY" >/dev/null 2>&1; }
poll 30 key_gone || fail "the Uninstall key is still there"
snapshot >"$X11_TMP/after"
left=$(comm -13 "$X11_TMP/before" "$X11_TMP/after")
[ -z "$left" ] || fail "the install left behind: $(tr '\n' ' ' <<<"$left")"
echo "PASS"
