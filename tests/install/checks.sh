# shellcheck shell=bash
# Checks shared by the install test (a staged install) and the as-installed
# tests of the Debian package (the installed files). The caller defines
# fail, pass and have.

# appstreamcli's verdict, from its report: every error and warning fails except
# the one tolerated tag. Its exit status cannot say which warnings it saw.
# Usage: appstream_check WHAT TOLERATED_TAG appstreamcli-arguments...
appstream_check() {
  local what=$1 tolerated=$2 report found
  shift 2
  report=$(appstreamcli "$@" --no-net --format yaml 2>&1) || true
  if ! grep -q '^Passed:' <<<"$report"; then
    fail "$what: no report: $report"
    return
  fi
  found=$(awk -v ok="$tolerated" '/^- tag:/ { tag = $3 }
    /^  severity: (error|warning)$/ && tag != ok { print $2 ": " tag }' <<<"$report")
  if [ -z "$found" ]; then pass "$what"; else fail "$what: $found"; fi
}

# icon_check PNG: a 32x32 indexed PNG of at most 16 colours. Read from the
# header bytes, so that no image tool is needed.
icon_check() {
  local png=$1 sig ihdr w3 w2 w1 w0 h3 h2 h1 h0 _depth ctype width height plte_len plte_tag size
  bytes() { od -An -tu1 -j "$1" -N "$2" "$png" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
  sig=$(bytes 0 8)
  ihdr=$(bytes 16 10)   # width(4) height(4) depth colour-type
  read -r w3 w2 w1 w0 h3 h2 h1 h0 _depth ctype <<<"$ihdr"
  width=$(((w3 << 24) | (w2 << 16) | (w1 << 8) | w0))
  height=$(((h3 << 24) | (h2 << 16) | (h1 << 8) | h0))
  plte_len=$(bytes 33 4 | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  plte_tag=$(od -An -c -j 37 -N 4 "$png" | tr -d ' ')
  if [ "$sig" != "137 80 78 71 13 10 26 10" ]; then
    fail "icon is not a PNG"
  elif [ "$width" -ne 32 ] || [ "$height" -ne 32 ]; then
    fail "icon is ${width}x${height}, not 32x32"
  elif [ "$ctype" -ne 3 ] || [ "$plte_tag" != "PLTE" ] || [ "$plte_len" -gt 48 ]; then
    fail "icon is not indexed with at most 16 colours (type $ctype, $plte_tag $plte_len bytes)"
  else
    pass "icon is a 32x32 PNG of $((plte_len / 3)) colours"
  fi
  # Where ImageMagick is real, check that the pixels decode too.
  if have identify && size=$(identify -format '%wx%h' "$png" 2>/dev/null); then
    if [ "$size" = 32x32 ]; then pass "identify reads the icon"; else fail "identify reads $size"; fi
  fi
}
