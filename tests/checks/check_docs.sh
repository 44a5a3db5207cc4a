#!/usr/bin/env bash
# What the README and the docs state that the tree can prove, kept true:
# - the packagers' dependency list names every build dependency of debian/control;
# - the AppStream release, the manual page and debian/changelog give one date;
# - the level figures quoted in the README and in docs/levels.md's text are
#   docs/levels.md's table (bench/balance.sh's output) rounded, and the
#   README's claims about the levels hold in that table;
# - docs/contributing.md's layout names every top folder;
# - of the game's code only toolkit/fltk/ includes FLTK, only toolkit/win32/
#   windows.h, only toolkit/web/ emscripten's headers (bench/'s floor
#   programs and the Wine tests' own Windows tools include them on purpose).
# Usage: check_docs.sh SOURCE-DIR
set -euo pipefail
src=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# flat FILE: the file's text on one line, so that a phrase may wrap.
flat() { tr '\n' ' ' <"$1" | tr -s ' '; }
readme=$(flat "$src/README.md")

# --- build dependencies ---
build_deps=$(sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$src/debian/control" | sed '$d' |
  sed 's/^Build-Depends://; s/[,|]/\n/g' | sed 's/([^)]*)//; s/\[[^]]*\]//' | tr -d ' \t' | grep .)
deps_text=$(sed -n 's/.*\*\*Dependencies\*\*\(.*\)Run:.*/\1/p' <<<"$readme")
[ -n "$deps_text" ] || fail "README.md has no **Dependencies** ... Run: list for packagers"
for d in $build_deps; do
  grep -qw -- "$d" <<<"$deps_text" || fail "README.md's packagers' build dependencies lack $d (debian/control)"
done
pass "README.md names debian/control's $(wc -w <<<"$build_deps") build dependencies"

# --- one release date ---
changelog_date=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$src/debian/changelog" | sed -n 1p)" +%F)
appstream_date=$(sed -n 's/.*<release version="[^"]*" date="\([0-9-]*\)".*/\1/p' "$src/data/quintap.metainfo.xml.in")
man_date=$(sed -n 's/^\.TH [A-Z]* [0-9] \([0-9-]*\) .*/\1/p' "$src/data/quintap.6.in")
if [ "$appstream_date" = "$changelog_date" ] && [ "$man_date" = "$changelog_date" ]; then
  pass "one release date, $changelog_date"
else
  fail "release dates differ: debian/changelog $changelog_date, AppStream $appstream_date, manual page $man_date"
fi

# --- the level figures ---
# The table's rows as "CLICKS|STRATEGY|BEGINNER|NORMAL|EXPERT" (rounds won, per cent).
table=$(awk -F'|' '/^\| [0-9none]+ \| [a-z +]+ \| [0-9.]+ / {
  for (i = 2; i <= 12; ++i) gsub(/^ +| +$/, "", $i)
  print $2 "|" $3 "|" $4 "|" $7 "|" $10 }' "$src/docs/levels.md")
[ "$(grep -c . <<<"$table")" -ge 20 ] || fail "docs/levels.md's table has not been read: $table"
# won CLICKS STRATEGY LEVEL: that cell of the table, rounded to a whole per cent.
won() {
  awk -F'|' -v c="$1" -v s="$2" -v l="$3" '$1 == c && $2 == s {
    v = (l == "Beginner") ? $3 : (l == "Normal") ? $4 : $5; printf "%d", v + 0.5; f = 1 }
    END { exit !f }' <<<"$table"
}
# FILE|PHRASE: the phrase, with {CLICKS,STRATEGY,LEVEL} put as that cell, is in the file.
phrases=(
  "README.md|at three a second that wins {3,one line,Normal} % of the rounds at Normal, {3,one line,Beginner} % at Beginner, {3,one line,Expert} % at Expert"
  "README.md|at three a second, {3,fewest + retake,Beginner} % at Beginner, {3,fewest + retake,Normal} % at Normal, {3,fewest + retake,Expert} % at Expert"
  "docs/levels.md|keeping to one line wins about {3,one line,Normal} % of the rounds at Normal, {3,one line,Beginner} % at Beginner and {3,one line,Expert} % at Expert"
)
for entry in "${phrases[@]}"; do
  file=${entry%%|*} phrase=${entry#*|}
  while [[ $phrase =~ \{([^,}]*),([^,}]*),([^,}]*)\} ]]; do
    value=$(won "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}" "${BASH_REMATCH[3]}") || { value="?"; fail "no cell ${BASH_REMATCH[0]}"; }
    phrase=${phrase/"${BASH_REMATCH[0]}"/$value}
  done
  text=$readme
  [ "$file" = README.md ] || text=$(flat "$src/$file")
  if grep -qF -- "$phrase" <<<"$text"; then pass "$file: $phrase"; else fail "$file does not say, as docs/levels.md's table gives: \"$phrase\""; fi
done
# The README's claims: below five clicks a second Normal is won at least as
# often as the others, but by a player who retakes cells three times a second
# or more, who wins within 2 points of it at Beginner; from five on, every
# level wins nine rounds in ten or more.
claims=$(awk -F'|' '$1 != "none" {
    if ($1 < 5) {
      if ($4 < $5) print "Expert beats Normal at " $1 " clicks/s, " $2
      if ($2 == "fewest + retake" && $1 >= 3) { if ($3 > $4 + 2 || $3 < $4 - 2) print "Beginner is not within 2 points of Normal at " $1 " clicks/s, " $2 }
      else if ($4 < $3) print "Beginner beats Normal at " $1 " clicks/s, " $2
    } else if ($3 < 90 || $4 < 90 || $5 < 90) print "a level wins less than 90 % at " $1 " clicks/s, " $2
  }' <<<"$table")
if [ -z "$claims" ]; then pass "the README's claims about the levels hold in docs/levels.md's table"; else fail "the README's claims about the levels: $claims"; fi

# --- the layout ---
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  tops=$(git -C "$src" ls-files | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)
else
  tops=$(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d ! -name 'build*' ! -name dist ! -name 'obj-*' | sed 's|^\./||' | sort)
fi
for t in $tops; do
  grep -q "^| \`$t/\` |" "$src/docs/contributing.md" || fail "docs/contributing.md's layout does not name $t/"
done
pass "docs/contributing.md's layout names every top folder ($(wc -w <<<"$tops"))"

# --- who includes a platform's headers ---
# only_in PATTERN ALLOWED...: files of the code including PATTERN lie under ALLOWED.
only_in() {
  local pattern=$1 f a ok
  shift
  while IFS= read -r f; do
    ok=0
    for a in "$@"; do [[ $f == "$a"* ]] && ok=1; done
    [ "$ok" -eq 1 ] || fail "$f includes $pattern"
  done < <(cd "$src" || exit
           grep -rlE "^#include <$pattern" --include='*.cpp' --include='*.h' --include='*.c' \
             app game ui toolkit tools tests bench 2>/dev/null || true)
}
only_in 'FL/' toolkit/fltk/ bench/
only_in '(windows|winuser|wingdi)\.h' toolkit/win32/ bench/ tests/wine/
only_in 'emscripten' toolkit/web/
pass "FLTK's, Windows' and emscripten's headers only in their backends (and the floors' and Wine tests' tools)"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the docs' statements hold"
