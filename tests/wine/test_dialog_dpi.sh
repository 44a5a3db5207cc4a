#!/usr/bin/env bash
# The About dialog's own scale: told that it is on a monitor of another dpi
# (WM_DPICHANGED with a suggested rectangle, as Windows sends when it is
# dragged there; tests/wine/dpimsg.cpp, built here with the game's cross
# compiler: Wine has no monitors of different dpi), its contents grow in
# the dpis' ratio (the text view's margins, the button it stays above, the
# lines of its font it shows stay as many) while the main window keeps its
# size. Back at the main window's dpi, the dialog is as it was.
# Usage: test_dialog_dpi.sh QUINTAP WMCLOSE SCREENLOG
source "$(dirname "$0")/lib.sh"
GAME=$1
here=$(cd "$(dirname "$0")" && pwd)

x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -Wall -Wextra -municode -static -s -o "$X11_TMP/dpimsg.exe" \
  "$here/dpimsg.cpp" >"$X11_TMP/cc.log" 2>&1 || fail "could not build dpimsg.exe: $(cat "$X11_TMP/cc.log")"
dpimsg() { timeout 60 wine "$X11_TMP/dpimsg.exe" "$@" 2>/dev/null | tr -d '\r'; }

# first_line: how many rows high the text view's first line of text is
# (its dark pixels' first unbroken run of rows), from the dialog's pixels.
first_line() {
  import -window "$DIALOG_WIN" -crop "${3}x${4}+${1}+${2}" -depth 8 rgb:- 2>/dev/null \
    | od -An -v -tu1 -w3 \
    | awk -v width="$3" '$1 < 100 && $2 < 100 && $3 < 100 { ink[int((NR - 1) / width)] = 1 }
        END { for (r = 0; r in ink == 0 && r < 100000; r++) {} ; n = 0; while (r in ink) { n++; r++ } print n }'
}

# Room for the dialog at twice its size.
XVFB_SCREEN=2000x1600x24 start_xvfb
open_game "$GAME"
wait_ready
menu_choose "$ABOUT_MENU" 0 2
poll 5 window_id "About..." || fail "About... > Quintap showed no dialog"
before=$(dpimsg sizes)
DIALOG_WIN=$(window_id "About...")
read -r _ mw mh _ dw dh _ vx vy vw vh <<<"$before"
[ -n "$vh" ] || fail "at 96 dpi: $before"
rows=$(first_line "$vx" "$vy" "$vw" "$vh")
echo "at 96 dpi: $before, first line $rows rows"

sent=$(dpimsg send 192)
[ "$sent" = "sent 192" ] || fail "WM_DPICHANGED 192: $sent"
after=$(dpimsg sizes)
read -r _ mw2 mh2 _ dw2 dh2 _ vx2 vy2 vw2 vh2 <<<"$after"
grown() { [ "$(first_line "$vx2" "$vy2" "$vw2" "$vh2")" -gt "$rows" ]; }
poll 5 grown || true
rows2=$(first_line "$vx2" "$vy2" "$vw2" "$vh2")
echo "told 192 dpi: $after, first line $rows2 rows"
[ "$mw2 $mh2" = "$mw $mh" ] || fail "the main window changed with the dialog: $mw x $mh, now $mw2 x $mh2"
[ "$dw2 $dh2" = "$((2 * dw)) $((2 * dh))" ] || fail "the dialog's client area is $dw2 x $dh2, not twice $dw x $dh"
[ "$vx2 $vy2" = "$((2 * vx)) $((2 * vy))" ] || fail "the text view is at $vx2,$vy2, not twice $vx,$vy: its margins kept the main window's scale"
# within N LOW HIGH
within() { [ "$1" -ge "$2" ] && [ "$1" -le "$3" ]; }
# Above the button, 8 logical pixels up: both twice as high.
within "$vh2" $((2 * vh - 2)) $((2 * vh + 2)) \
  || fail "the text view is $vh2 high, not twice $vh: the button kept the main window's scale"
[ "$rows" -gt 4 ] || fail "the text's first line is $rows rows high: no text to measure"
within "$rows2" $((2 * rows - 3)) $((2 * rows + 3)) \
  || fail "the text's first line is $rows2 rows high, not twice $rows: its font kept the main window's scale"

dpimsg send 96 >/dev/null
back=$(dpimsg sizes)
[ "$back" = "$before" ] || fail "back at 96 dpi: $back, not as at first: $before"
echo "PASS"
