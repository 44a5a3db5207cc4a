#!/usr/bin/env bash
# The README's screenshot shows what a player sees mid-battle: cells of both
# colours on the board and the banner counting the battle's seconds.
# Usage: test_screenshot.sh QUINTAP
source "$(dirname "$0")/lib.sh"
GAME=$1
SHOT=$X11_TMP/shot.png

bash "$(dirname "$0")/../../scripts/screenshot.sh" "$GAME" "$SHOT" >"$X11_TMP/shot.log" 2>&1 \
  || fail "scripts/screenshot.sh failed: $(cat "$X11_TMP/shot.log")"
size=$(identify -format '%wx%h' "$SHOT")
[ "$size" = 240x460 ] || fail "the screenshot is $size, not the game's window"

# The cell centres' colours (cells are 40 pixels from 20,70).
cells=$(convert "$SHOT" -crop 200x200+20+70 -depth 8 txt:- \
  | awk -F'[,: ]+' '$1 % 40 == 20 && $2 % 40 == 20' | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f')
red=$(grep -c '^ff0000$' <<<"$cells" || true)
blue=$(grep -c '^0000ff$' <<<"$cells" || true)
{ [ "$red" -ge 2 ] && [ "$blue" -ge 2 ]; } || fail "the board shows $red red and $blue blue cells"
# A count of the seconds: a little green on the banner, less than "Start!"
# or a result would show.
green=$(convert "$SHOT" -crop 196x26+22+312 +repage -fuzz 15% -fill black +opaque '#00ff00' \
  -fill white -opaque '#00ff00' -format '%[fx:round(mean*w*h)]' info:)
{ [ "$green" -gt 5 ] && [ "$green" -lt 35 ]; } || fail "the banner shows $green green pixels, not a count"
echo "PASS"
