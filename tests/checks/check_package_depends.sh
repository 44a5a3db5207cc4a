#!/usr/bin/env bash
# The Debian package depends on a libdecor plugin exactly where the game draws
# on Wayland (built with FLTK 1.4): without one, GNOME shows its window with no
# title bar. Runs debian/rules' own step that fills in the substvar, in a
# scratch folder, and judges its value against the built game; what the
# libraries' step wrote before it stays.
# Usage: check_package_depends.sh SOURCE-DIR GAME
set -euo pipefail
src=$1
game=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v make >/dev/null || fail "make is not installed (scripts/deps.sh test)"

depends=$(sed -n '/^Package: quintap/,/^$/p' "$src/debian/control")
# shellcheck disable=SC2016  # the substvar's name, literally
grep -q '^Depends:.*\${quintap:Decorations}' <<<"$depends" || fail "debian/control's Depends lacks \${quintap:Decorations}"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quintap-depends.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/debian"
cp "$src/debian/rules" "$tmp/debian/rules"
# By then dh_shlibdeps has written the libraries' substvar: the step must add
# to the file, not replace it, or the package loses its libraries.
shlibs='shlibs:Depends=libc6 (>= 2.34), libfltk1.3 (>= 1.3.8)'
echo "$shlibs" >"$tmp/debian/quintap.substvars"
(cd "$tmp" && make -s -f debian/rules execute_before_dh_gencontrol) >"$tmp/make.log" 2>&1 \
  || fail "debian/rules execute_before_dh_gencontrol: $(cat "$tmp/make.log")"
[ -f "$tmp/debian/quintap.substvars" ] || fail "debian/rules wrote no quintap.substvars"
grep -qxF "$shlibs" "$tmp/debian/quintap.substvars" \
  || fail "debian/rules' substvar step lost \${shlibs:Depends}: $(cat "$tmp/debian/quintap.substvars")"
value=$(sed -n 's/^quintap:Decorations=//p' "$tmp/debian/quintap.substvars")

libraries=$(ldd "$game")
if grep -q 'libfltk\.so\.1\.4' <<<"$libraries"; then
  [[ "$value" == *libdecor-0-plugin-1-cairo* ]] \
    || fail "the game draws on Wayland, but the package's Decorations are \"$value\" (no libdecor plugin)"
  echo "ok: Decorations=$value"
else
  [ -z "$value" ] || fail "the game draws on X11 only, yet the package depends on \"$value\""
  echo "ok: no decoration plugin for a game that draws on X11 only"
fi
