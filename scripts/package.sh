#!/usr/bin/env bash
# Builds the Debian source package into dist/, then the binary package from that
# source package alone, as Debian's build daemons do: a file the build needs but
# the source package lacks fails the build here at once. The source package holds
# the tracked files (as they stand in the tree, edits included) and nothing else:
# an untracked file is never packed. Installs the build dependencies that are
# missing first (scripts/deps.sh package). Everything is built in scratch
# folders, so no Debian build products land in the tree.
# Usage: scripts/package.sh            the source package and the .deb
#        scripts/package.sh --source   the source package alone (needs only dpkg-dev)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

source_only=0
case "${1:-}" in
  "") ;;
  --source) source_only=1 ;;
  *) echo "usage: scripts/package.sh [--source]" >&2; exit 2 ;;
esac
if [ "$source_only" -eq 1 ]; then
  command -v dpkg-source >/dev/null || { echo "package.sh: --source needs dpkg-dev (scripts/deps.sh package)" >&2; exit 1; }
else
  scripts/deps.sh package
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
tree=$work/export/quintap-$version
mkdir -p "$tree"

# The tracked files (a tracked file deleted in the tree is left out), or,
# outside git (an unpacked source package), the folder less build output.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The inner script's $f is expanded by that sh, not here.
  # shellcheck disable=SC2016
  git -C "$top" ls-files -z --cached \
    | (cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) \
    | tar -C "$top" --null -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$top" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . | tar -C "$tree" -xf -
fi
# The tarball keeps the files' modes: make them the same whatever the umask.
chmod -R u+rwX,go+rX,go-w "$tree"
(cd "$tree" && find . -type f | sed 's|^\./||' | sort) >"$work/exported"

# A fresh export needs no clean (-nc), so neither debhelper nor the build
# dependencies (-d) for the source package.
(cd "$tree" && dpkg-buildpackage -us -uc -S -nc -d)
dsc=$work/export/quintap_$version.dsc

# dpkg-source leaves out version control files and build output by name
# (debian/source/options); a source file it drops by mistake shows here.
tar -tf "$work/export/quintap_$version.tar.xz" | grep -v '/$' | cut -d/ -f2- | sort >"$work/packed"
dropped=$(comm -23 "$work/exported" "$work/packed" | grep -Ev '(^|/)\.git(ignore|attributes|modules)$' || true)
[ -z "$dropped" ] || { echo "package.sh: the source package lacks: $dropped" >&2; exit 1; }

mkdir -p "$top/dist"
# The source package (.dsc, tarball, and the .changes and .buildinfo of that
# build).
cp "$work"/export/quintap_"$version"{.dsc,.tar.xz,_source.changes,_source.buildinfo} "$top/dist/"
if [ "$source_only" -eq 1 ]; then
  echo "Built dist/quintap_$version.dsc"
  exit 0
fi

# The binary package, from the source package alone (its build dependencies
# are debian/control's, installed above).
mkdir -p "$work/unpacked"
dpkg-source -x "$dsc" "$work/unpacked/quintap-$version"
(cd "$work/unpacked/quintap-$version" && dpkg-buildpackage -us -uc -b)

# The game, its detached debug symbols, and the .changes that lists them.
cp "$work"/unpacked/quintap*_"$version"_"$arch".{deb,changes,buildinfo} "$top/dist/"
deb=dist/quintap_${version}_${arch}.deb
echo
echo "Built dist/quintap_$version.dsc and, from it, $deb"
if [ "$(id -u)" -eq 0 ]; then
  echo "Install it with: apt install ./$deb"
elif command -v sudo >/dev/null; then
  echo "Install it with: sudo apt install ./$deb"
else
  echo "Install it as root with: su -c \"apt install $top/$deb\""
fi
