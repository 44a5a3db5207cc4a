#!/usr/bin/env bash
# Installs a built tree into a scratch staging folder (DESTDIR and a non-default prefix)
# and checks what a desktop would find there: the binary, the menu entry, the icon,
# the catalogue entry and the manual page, each well formed and naming the others.
# The validators run when installed (desktop-file-utils, appstream); missing ones are
# reported as skipped, never passed silently.
# Then a second install into another prefix, and the uninstall of both.
# Usage: test_install.sh BUILD_DIR [SOURCE_DIR]
set -euo pipefail
build=${1:?usage: test_install.sh BUILD_DIR [SOURCE_DIR]}
src=${2:-}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/usr
root=$stage$prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
skip() { echo "skipped: $*"; }
have() { command -v "$1" >/dev/null 2>&1; }
source "$(dirname "$0")/checks.sh"

# What the tree's record of installs names before this test adds its own.
record=$build/install_record.txt
record_before=$(cat "$record" 2>/dev/null || true)
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$stage.log" 2>&1 \
  || { cat "$stage.log"; rm -f "$stage.log"; echo "FAIL: cmake --install"; exit 1; }
rm -f "$stage.log"

# Everything lands under DESTDIR + prefix, nothing beside it.
stray=$(find "$stage" -type f ! -path "$root/*")
if [ -z "$stray" ]; then pass "all files under DESTDIR/prefix"; else fail "installed outside the prefix: $stray"; fi

want=(
  bin/quintap
  share/applications/quintap.desktop
  share/icons/hicolor/32x32/apps/quintap.png
  share/icons/hicolor/scalable/apps/quintap.svg
  share/man/man6/quintap.6
)
for f in "${want[@]}"; do
  [ -f "$root/$f" ] || fail "missing $f"
done
[ -x "$root/bin/quintap" ] || fail "bin/quintap is not executable"

# The menu entry: valid, starting a binary we install, showing an icon we install.
desktop=$root/share/applications/quintap.desktop
if [ -f "$desktop" ]; then
  if have desktop-file-validate; then
    if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
      pass "desktop-file-validate"
    else
      fail "desktop-file-validate: $out"
    fi
  else
    skip "desktop-file-validate not installed"
  fi
  exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  case "$exec_cmd" in
    /*) exec_path=$stage$exec_cmd ;;
    *) exec_path=$root/bin/$exec_cmd ;;
  esac
  if [ -n "$exec_cmd" ] && [ -x "$exec_path" ]; then
    pass "Exec=$exec_cmd is installed"
  else
    fail "Exec=$exec_cmd is not an installed binary"
  fi
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  if [ -f "$root/share/icons/hicolor/32x32/apps/$icon.png" ]; then
    pass "Icon=$icon is in the hicolor theme"
  else
    fail "Icon=$icon has no 32x32 icon"
  fi
  grep -qx 'Categories=Game;BoardGame;' "$desktop" || fail "Categories is not Game;BoardGame;"
fi

# The icon: a 32x32 indexed PNG of at most 16 colours.
png=$root/share/icons/hicolor/32x32/apps/quintap.png
[ -f "$png" ] && icon_check "$png"
svg=$root/share/icons/hicolor/scalable/apps/quintap.svg
[ -f "$svg" ] && { grep -q 'viewBox="0 0 32 32"' "$svg" || fail "scalable icon lacks its 32x32 viewBox"; }

# The catalogue entry: one file named after its id, launching our menu entry.
# Catalogues warn about an entry without a home page (appstreamcli 1.0 does,
# 0.16 does not check); the project has none yet, so while QUINTAP_HOMEPAGE_URL
# is empty that one warning is expected, and nothing else is.
homepage_tolerated=""
grep -q '^QUINTAP_HOMEPAGE_URL:[A-Z]*=.' "$build/CMakeCache.txt" || homepage_tolerated=url-homepage-missing
shopt -s nullglob
metas=("$root"/share/metainfo/*.metainfo.xml)
shopt -u nullglob
if [ ${#metas[@]} -ne 1 ]; then
  fail "expected one metainfo file, found ${#metas[@]}"
else
  meta=${metas[0]}
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$meta")
  if [ "$(basename "$meta")" = "$id.metainfo.xml" ]; then
    pass "metainfo file named after its id $id"
  else
    fail "metainfo file $(basename "$meta") does not match id '$id'"
  fi
  grep -q '<launchable type="desktop-id">quintap.desktop</launchable>' "$meta" \
    || fail "metainfo does not launch quintap.desktop"
  if have appstreamcli; then
    appstream_check "appstreamcli validate" "$homepage_tolerated" validate "$meta"
    appstream_check "appstreamcli validate-tree" "$homepage_tolerated" validate-tree "$stage"
  else
    skip "appstreamcli not installed"
  fi
fi

# A configured screenshot and home page appear in the catalogue entry, which then
# validates with no warning at all; the menu entry of a Debian-style layout (games
# outside bin) starts the game by its full path.
if [ -n "$src" ] && have appstreamcli; then
  cfg=$stage/configure-with-urls
  gen=()
  have ninja && gen=(-G Ninja)
  if cmake -S "$src" -B "$cfg" "${gen[@]}" -DQUINTAP_TESTS=OFF \
       -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
       -DQUINTAP_HOMEPAGE_URL='https://home.invalid/quintap?a=1&b=2' \
       -DQUINTAP_SCREENSHOT_URL='https://screenshots.invalid/quintap.png?a=1&b=2' >"$cfg.log" 2>&1; then
    shot=("$cfg"/data/*.metainfo.xml)
    grep -q '<image>https://screenshots.invalid/quintap.png?a=1&amp;b=2</image>' "${shot[0]}" \
      || fail "configured screenshot address is not in the metainfo"
    grep -q '<url type="homepage">https://home.invalid/quintap?a=1&amp;b=2</url>' "${shot[0]}" \
      || fail "configured home page is not in the metainfo"
    appstream_check "metainfo with a screenshot and a home page" "" validate "${shot[0]}"
    if grep -qx 'Exec=/usr/games/quintap' "$cfg/data/quintap.desktop"; then
      pass "Exec= names the game in /usr/games"
    else
      fail "Exec= with BINDIR=games: $(grep ^Exec= "$cfg/data/quintap.desktop")"
    fi
  else
    cat "$cfg.log"
    fail "configuring with a home page, a screenshot and BINDIR=games"
  fi
fi

# The manual page renders without a warning and has the sections a reader looks for.
man6=$root/share/man/man6/quintap.6
if [ -f "$man6" ]; then
  if have groff; then
    err=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$man6" 2>&1)
    if [ -z "$err" ]; then pass "man page renders without warnings"; else fail "groff: $err"; fi
    text=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -P-c -P-b -P-u "$man6" 2>/dev/null)
    for section in NAME SYNOPSIS DESCRIPTION 'HOW TO PLAY' 'EXIT STATUS' FILES; do
      grep -q "^$section\$" <<<"$text" || fail "man page has no $section section"
    done
    grep -q '^QUINTAP(6)' <<<"$text" || fail "man page is not in section 6"
  else
    skip "groff not installed"
  fi
fi

# Uninstalling removes what every install from the tree put in place, not only
# the latest: a second install into another prefix, then the uninstall of
# everything under the staging folder. Installs recorded outside it (the
# user's own) stay, in place and in the record: a recorded file outside the
# staging folder shows that, whatever the tree's record held before.
second=$stage/opt/quintap
outside=$(mktemp -d)
trap 'rm -rf "$stage" "$outside"; restore_record' EXIT
# The record as it was, without the file planted outside.
restore_record() {
  if [ -n "$record_before" ]; then echo "$record_before" >"$record"; else rm -f "$record"; fi
}
if DESTDIR=$stage cmake --install "$build" --prefix /opt/quintap >"$stage.log" 2>&1; then
  [ -f "$second/bin/quintap" ] || fail "the second install put no game in /opt/quintap"
  echo kept >"$outside/quintap"
  echo "$outside/quintap" >>"$record"
  if cmake -DUNDER="$stage" -P "$build/uninstall.cmake" >"$stage.log" 2>&1; then
    left=$(find "$root" "$second" -type f 2>/dev/null)
    if [ -z "$left" ]; then pass "uninstall removed both installs"; else fail "uninstall left behind: $left"; fi
  else
    fail "uninstall: $(cat "$stage.log")"
  fi
  [ -f "$outside/quintap" ] || fail "uninstall with -DUNDER=$stage removed $outside/quintap, outside it"
  expected=$(printf '%s\n' "$record_before" "$outside/quintap" | grep .)
  [ "$(cat "$record" 2>/dev/null || true)" = "$expected" ] \
    || fail "uninstall changed the record of installs outside the staging folder: $(cat "$record" 2>/dev/null)"
  restore_record
else
  fail "second install: $(cat "$stage.log")"
fi
rm -f "$stage.log"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install checks passed"
