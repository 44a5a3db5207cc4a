#!/usr/bin/env bash
# What Windows reads from the game's exe, read from the exe itself through
# the system's own calls (tests/wine/resources.cpp, built here with the
# game's cross compiler): a manifest that makes the game per-monitor dpi
# aware (else the system would stretch a 96-dpi bitmap) for Windows 10 and
# 11, without administrator rights; the version record of the project's
# version; an icon of every size Windows asks for from 100 % to 200 % and
# for large views. And what the running window gives the task bar and
# Alt+Tab: a big and a small icon of the sizes the desktop's dpi asks for
# (Wine hands both to the X window as _NET_WM_ICON). Last, the hidden About
# dialog and its text view are no windows until the dialog is first shown:
# making them delayed the main window's first frame.
# Usage: test_resources.sh QUINTAP WMCLOSE SCREENLOG
source "$(dirname "$0")/lib.sh"
: "${QUINTAP_EXE:?run the Wine tests through tests/wine/run.sh}"
GAME=$1
here=$(cd "$(dirname "$0")" && pwd)

x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -municode -static -s -o "$X11_TMP/resources.exe" \
  "$here/resources.cpp" -lversion -lgdi32 >"$X11_TMP/cc.log" 2>&1 || fail "could not build resources.exe: $(cat "$X11_TMP/cc.log")"
resources() { timeout 60 wine "$X11_TMP/resources.exe" "$@" 2>/dev/null | tr -d '\r'; }

start_xvfb
cp "$QUINTAP_EXE" "$X11_TMP/game.exe"
resources files "$(timeout 60 wine winepath -w "$X11_TMP/game.exe" 2>/dev/null | tr -d '\r')" >"$X11_TMP/files.txt"
grep -q '^manifest ' "$X11_TMP/files.txt" || fail "the exe has no manifest (RT_MANIFEST 1): $(cat "$X11_TMP/files.txt")"
manifest=$(sed -n 's/^manifest //p' "$X11_TMP/files.txt")
for want in '<dpiAwareness[^>]*>PerMonitorV2' '<dpiAware[^>]*>true/pm<' \
            'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' 'level="asInvoker"'; do
  grep -q -- "$want" <<<"$manifest" || fail "the manifest lacks $want: $manifest"
done

version=$(sed -n 's/^project(quintap VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
for want in "version FileVersion $version" "version ProductVersion $version" "version ProductName Quintap" \
            "version OriginalFilename quintap.exe" "version fixed $version"; do
  grep -qxF "$want" "$X11_TMP/files.txt" || fail "the version record lacks \"$want\": $(grep '^version' "$X11_TMP/files.txt" | tr '\n' ';')"
done

# 16 to 32 at 100 % to 200 % (small icons), 32 to 64 (big ones), 256 for
# large views; 32 bits each (alpha).
icons=$(sed -n 's/^icons //p' "$X11_TMP/files.txt")
for size in 16 20 24 32 40 48 64 256; do
  grep -qw "${size}x${size}x32" <<<"$icons" || fail "the exe's icon has no ${size} x ${size} 32-bit image: $icons"
done

# The window's icons at two dpis: 32 and 16 at 96, 48 and 24 at 144.
for row in "96 32 16" "144 48 24"; do
  read -r dpi big small <<<"$row"
  what="at $dpi dpi"
  if [ "$dpi" != 96 ]; then
    wine_reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
    wine_restart
    XVFB_SCREEN=1600x1200x24 start_xvfb
  fi
  open_game "$GAME"
  sizes() { xprop -id "$GAME_WIN" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | tr '\n' ' '; }
  has_icons() { [ -n "$(sizes)" ]; }
  poll 5 has_icons || fail "$what: the window has no icon (_NET_WM_ICON)"
  got=$(sizes)
  [ "$got" = "${small}x${small} ${big}x${big} " ] || fail "$what: the window's icons are $got, not ${small} and ${big} px"
  echo "$what: icons $got"
  [ "$dpi" = 96 ] || { stop_desktop; continue; }
  wait_ready
  have=$(resources windows)
  [ "$have" = "windows main 1 dialog 0 textview 0" ] || fail "before About is chosen: $have"
  menu_choose "$ABOUT_MENU" 0 2
  poll 5 window_id "About..." || fail "About... > Quintap showed no dialog"
  have=$(resources windows)
  [ "$have" = "windows main 1 dialog 1 textview 1" ] || fail "with the About dialog open: $have"
  stop_desktop
done
echo "PASS"
