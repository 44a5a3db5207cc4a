#!/usr/bin/env bash
# As-installed test of the Debian package's files (debian/tests/control runs
# it): the menu entry, the catalogue entry, the manual page and the icons that
# the package put on this system, each valid and naming the others. Reads only
# installed files; every validator must be there (the test's Depends).
set -euo pipefail
source "$(dirname "$0")/checks.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
have() { command -v "$1" >/dev/null 2>&1; }
for tool in desktop-file-validate appstreamcli man; do
  have "$tool" || { echo "FAIL: $tool is not installed"; exit 1; }
done

game=/usr/games/quintap
desktop=/usr/share/applications/quintap.desktop
# The catalogue entry by what the package holds: its name is the AppStream
# id, which a packager replaces.
metainfo=$(dpkg -L quintap | grep '^/usr/share/metainfo/.*\.metainfo\.xml$' || true)
[ "$(grep -c . <<<"$metainfo")" -eq 1 ] || { echo "FAIL: the package holds not one catalogue entry: $metainfo"; exit 1; }
png=/usr/share/icons/hicolor/32x32/apps/quintap.png
svg=/usr/share/icons/hicolor/scalable/apps/quintap.svg
for f in "$game" "$desktop" "$metainfo" "$png" "$svg"; do
  [ -f "$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
[ -x "$game" ] || fail "$game is not executable"

# The menu entry: valid, starting the installed game by its full path (not
# every session has /usr/games on PATH), showing the installed icon.
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
  pass "desktop-file-validate $desktop"
else
  fail "desktop-file-validate: $out"
fi
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_cmd" = "$game" ] || fail "the menu entry starts '$exec_cmd', not $game"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$icon" = quintap ] || fail "the menu entry shows icon '$icon', not quintap"

# The icons in the hicolor theme.
icon_check "$png"
grep -q 'viewBox="0 0 32 32"' "$svg" || fail "the scalable icon lacks its 32x32 viewBox"

# The catalogue entry launches the menu entry and validates. The game has no
# web site, so appstreamcli 1.0's url-homepage-missing is the one warning
# allowed (appstreamcli 0.16 does not check for it).
grep -q '<launchable type="desktop-id">quintap.desktop</launchable>' "$metainfo" \
  || fail "the catalogue entry does not launch quintap.desktop"
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named after its id '$id'"
appstream_check "appstreamcli validate $metainfo" url-homepage-missing validate "$metainfo"

# The manual page: man finds it in section 6, and it renders without a
# warning (lintian's own invocation).
page=$(man -w 6 quintap 2>&1) || true
[ "$page" = /usr/share/man/man6/quintap.6.gz ] || fail "man -w 6 quintap: $page"
if [ -f "$page" ]; then
  err=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -z "$err" ]; then pass "man --warnings renders $page cleanly"; else fail "man --warnings: $err"; fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "PASS: the installed files"
