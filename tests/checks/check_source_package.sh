#!/usr/bin/env bash
# The source package holds the tracked files and nothing else: in a scratch
# git tree of the project's tracked files, files nobody added (at the top, in
# a source folder, in debian/) must stay out of scripts/package.sh's .tar.xz,
# and every tracked file must be in it.
# Usage: check_source_package.sh SOURCE-DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "SKIP: $src is not a git tree (an unpacked source package has no untracked files)"
  exit 77
fi
command -v dpkg-source >/dev/null || fail "dpkg-source is not installed (scripts/deps.sh test)"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quintap-source.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/quintap
mkdir "$tree"
# (A tracked file deleted in the tree is not there to copy.)
git -C "$src" ls-files -z | (cd "$src" && tar --ignore-failed-read --null -T - -cf - 2>/dev/null) | tar -C "$tree" -xf -
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=check -c user.email=check@quintap.invalid commit -qm tracked
git -C "$tree" ls-files | sort >"$tmp/tracked"

strays=(stray.txt game/stray.cpp debian/stray.patch)
for f in "${strays[@]}"; do echo "not ours" >"$tree/$f"; done

(cd "$tree" && scripts/package.sh --source) >"$tmp/package.log" 2>&1 \
  || fail "scripts/package.sh --source: $(tail -n 20 "$tmp/package.log")"
tarballs=("$tree"/dist/quintap_*.tar.xz)
[ -f "${tarballs[0]}" ] || fail "scripts/package.sh --source made no .tar.xz"
tar -tf "${tarballs[0]}" | grep -v '/$' | cut -d/ -f2- | sort >"$tmp/packed"

for f in "${strays[@]}"; do
  if grep -qxF "$f" "$tmp/packed"; then fail "the untracked $f is in $(basename "${tarballs[0]}")"; fi
done
missing=$(comm -23 "$tmp/tracked" "$tmp/packed" | grep -Ev '(^|/)\.git(ignore|attributes|modules)$' || true)
[ -z "$missing" ] || fail "tracked files missing from the .tar.xz: $missing"
echo "ok: $(wc -l <"$tmp/packed") tracked files packed, none of ${strays[*]}"
