#!/usr/bin/env bash
# The font fallback under Wine, which has no MS Gothic (the font table's
# face): the About texts are drawn from a font that has every one of their
# characters (a Japanese font fontconfig offers), not boxes. On a desktop with
# no Japanese font at all the game still starts and plays.
# Usage: test_fonts.sh QUINTAP WMCLOSE SCREENLOG
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
source "$(dirname "$0")/lib.sh"
GAME=$1
TEXTS=("$(dirname "$0")/../../ui/about_quintap.txt" "$(dirname "$0")/../../ui/about_widestudio.txt")

# The fallback is what is tested: this desktop must not have the table's face.
gothic=$(fc-list ':family=MS Gothic' family; fc-list ':family=ＭＳ ゴシック' family)
[ -z "$gothic" ] || fail "this machine has MS Gothic ($gothic): the fallback cannot be seen here"

# The code points of both texts, line feeds left out, as fontconfig's charset,
# and the font files that have them all.
codepoints=$(cat "${TEXTS[@]}" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx4 --endian=big \
  | tr -s ' \n' '\n' | sed -e '/^$/d' -e 's/^0*//' | grep -vx a | sort -u | tr '\n' ' ')
[ "$(wc -w <<<"$codepoints")" -gt 100 ] || fail "could not read the texts' characters"
covering=$(fc-list ":charset=$codepoints" file | sed 's/: *$//' | sort -u)
[ -n "$covering" ] || fail "no installed font has every character of the About texts"

# mapped_fonts: the font files the game has open.
mapped_fonts() { grep -o '/[^ ]*\.\(ttf\|otf\|ttc\)$' "/proc/$APP_PID/maps" | sort -u; }
covered() { grep -qxF -f <(echo "$covering") < <(mapped_fonts); }

start_xvfb
open_game "$GAME"
wait_ready
menu_choose "$ABOUT_MENU" 0 2
poll 5 window_id "About..." || fail "About... > Quintap showed no dialog"
DIALOG_WIN=$(window_id "About...")
win_origin "$DIALOG_WIN"
inked() { has_colour $((WX + 12)) $((WY + 12)) 400 400 000000 3000; }
poll 5 inked || fail "the dialog's text looks empty"
poll 5 covered || fail "none of the game's fonts ($(mapped_fonts | tr '\n' ' ')) has every character of the About texts (those that do: $(tr '\n' ' ' <<<"$covering"))"
stop_desktop
wine_restart

# No Japanese font at all: fontconfig offers only DejaVu (Wine's own fonts
# have no Japanese either). The game starts, a press takes a cell, Exit ends it.
dejavu=$(fc-list ':family=DejaVu Sans' file | sed 's/: *$//' | sed -n 1p)
[ -n "$dejavu" ] || fail "no DejaVu Sans (fonts-dejavu-core) for the case without Japanese fonts"
cat >"$X11_TMP/fonts.conf" <<XML
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>$(dirname "$dejavu")</dir>
  <cachedir>$X11_TMP/fc-cache</cachedir>
</fontconfig>
XML
export FONTCONFIG_FILE=$X11_TMP/fonts.conf
[ -z "$(fc-list ':lang=ja' file)" ] || fail "the reduced fontconfig still offers Japanese fonts"
start_xvfb
open_game "$GAME"
poll 5 banner_shown || fail "without Japanese fonts: no ready banner"
read -r x y < <(cell 12)
click "$x" "$y"
expect_pixel "$x" "$y" ff0000 "without Japanese fonts: cell 12 after a press"
menu_choose "$ABOUT_MENU" 0 2
poll 5 window_id "About..." || fail "without Japanese fonts: About... > Quintap showed no dialog"
click $(exit_button)
wait_exit 10
[ "$EXIT_STATUS" -eq 1 ] || fail "without Japanese fonts: Exit gave status $EXIT_STATUS"
echo "PASS"
