#!/usr/bin/env bash
# The real About dialog: it opens from the menu bar with the chosen text in
# Japanese, in a font that has every character of both texts; it shows each
# choice from the first line, follows a resize, hides on Close, and the game's
# timers go on while it is open.
# Usage: test_about.sh QUINTAP
# shellcheck disable=SC2046  # the geometry helpers print "X Y" to be split
# QUINTAP_ABOUT_SHOT=FILE keeps a screenshot of the open dialog, to look at by eye.
source "$(dirname "$0")/lib.sh"
GAME=$1
TEXTS=("$(dirname "$0")/../../ui/about_quintap.txt" "$(dirname "$0")/../../ui/about_widestudio.txt")

# about_choose INDEX: About... > Quintap (0) or WideStudio (1).
about_choose() { menu_choose "$ABOUT_MENU" "$1" 2; }

# area_sum X Y W H: a checksum of the screen area's pixels.
area_sum() { import -window root -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# The text field's inside (it sits at 10,10 in the dialog), left of its scroll bar.
text_sum() { area_sum $((DX + 12)) $((DY + 12)) 460 500; }
ink() { count_near $((DX + 12)) $((DY + 12)) 460 500 000000; }
# The last text shown settles: two equal checksums 100 ms apart.
settled_text() {
  local a
  a=$(text_sum)
  sleep 0.1
  [ "$a" = "$(text_sum)" ]
}

dialog_shown() { [ -n "$(window_id "About...")" ]; }

# --- fontconfig: the font the game draws the text with has every character ---

# The code points of both texts, line feeds left out, as fontconfig's charset.
codepoints=$(cat "${TEXTS[@]}" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx4 --endian=big \
  | tr -s ' \n' '\n' | sed -e '/^$/d' -e 's/^0*//' | grep -vx a | sort -u | tr '\n' ' ')
[ "$(wc -w <<<"$codepoints")" -gt 100 ] || fail "could not read the texts' characters"
covering=$(fc-list ":charset=$codepoints" file | sed 's/: *$//' | sort -u)
[ -n "$covering" ] || fail "no installed font has every character of the About texts"

start_xvfb
open_game "$GAME"
# The first countdown tick shows the ready banner.
poll 5 banner_shown || fail "no ready banner"
dialog_shown && fail "the dialog is shown before the menu was used"

# Start! first: the countdown must go on under the open dialog.
click $(start_button)
about_choose 0
expect_dialog 520 600
# Keep the banner in sight (no window manager: the dialog goes where it is put).
if [ $((DX < WX + 240 && DX + 520 > WX && DY < WY + 340 && DY + 600 > WY + 310)) -eq 1 ]; then
  xdotool windowmove --sync "$DIALOG_WIN" $((WX + 260)) 0
  win_origin "$DIALOG_WIN"
  DX=$WX DY=$WY
  win_origin "$GAME_WIN"
fi

# Timers: the banner goes on changing (3, 2, 1, Start!, 9 ...) with the dialog up.
declare -A seen=()
end=$(($(date +%s) + 6))
while [ "$(date +%s)" -lt "$end" ] && [ "${#seen[@]}" -lt 3 ]; do
  dialog_shown || fail "the dialog closed by itself"
  seen[$(area_sum $(banner_area))]=1
  sleep 0.2
done
[ "${#seen[@]}" -ge 3 ] || fail "the banner showed ${#seen[@]} states in 6 s with the dialog open: timers stopped"

# The text is there and drawn in a font that covers it.
poll 3 settled_text || fail "the dialog's text does not settle"
[ "$(ink)" -ge 3000 ] || fail "the text field looks empty ($(ink) dark pixels)"
quintap_top=$(text_sum)
if [ -n "${QUINTAP_ABOUT_SHOT:-}" ]; then
  import -window root -crop "520x600+$DX+$DY" "$QUINTAP_ABOUT_SHOT"
fi
mapped_fonts=$(grep -o '/[^ ]*\.\(ttf\|otf\|ttc\|pfb\|pcf\|pcf\.gz\)$' "/proc/$APP_PID/maps" | sort -u)
[ -n "$mapped_fonts" ] || fail "the game has no font file open"
grep -qxF -f <(echo "$covering") <<<"$mapped_fonts" \
  || fail "none of the game's fonts ($(tr '\n' ' ' <<<"$mapped_fonts")) covers the About texts (covering: $(tr '\n' ' ' <<<"$covering"))"

# Scroll away, then choose the other text and come back: each shows from the top.
xdotool mousemove --sync $((DX + 200)) $((DY + 200))
for _ in 1 2 3 4 5; do xdotool click 5; done
changed_from() { [ "$(text_sum)" != "$1" ]; }
poll 3 changed_from "$quintap_top" || fail "the wheel did not scroll the text"
about_choose 1
poll 3 changed_from "$quintap_top" || fail "choosing WideStudio did not change the text"
poll 3 settled_text || fail "the WideStudio text does not settle"
[ "$(ink)" -ge 1000 ] || fail "the WideStudio text looks empty ($(ink) dark pixels)"
about_choose 0
same_as() { [ "$(text_sum)" = "$1" ]; }
poll 3 same_as "$quintap_top" || fail "choosing Quintap again did not show its first line"

# A resize by the user: the field follows (dialog less 20 x 65).
xdotool windowsize --sync "$DIALOG_WIN" 660 560 || true
sized() { grep -q 'Width: 660$' <<<"$(xwininfo -id "$DIALOG_WIN")"; }
poll 3 sized || fail "the dialog did not take the new size"
# Inside the field (640 wide from x 10) a strip right of the text is white;
# just below the field (495 high from y 10) is the dialog's own face.
field_follows() {
  has_colour $((DX + 600)) $((DY + 100)) 1 200 ffffff 190 \
    && ! has_colour $((DX + 100)) $((DY + 508)) 400 2 ffffff 1
}
poll 3 field_follows || fail "the text field did not follow the resize"

# Close, centred at the bottom, hides the dialog; the game goes on.
click $((DX + 330)) $((DY + 560 - 21))
dialog_gone() { ! dialog_shown; }
poll 3 dialog_gone || fail "Close did not hide the dialog"
kill -0 "$APP_PID" || fail "the game ended on Close"
echo "PASS"
