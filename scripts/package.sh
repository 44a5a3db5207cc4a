#!/usr/bin/env bash
# Builds the Debian source package into dist/, then the binary package from that
# source package alone, as Debian's build daemons do: a file the build needs but
# the source package lacks fails the build here at once. Installs the build
# dependencies that are missing (with sudo when not root). Everything is built in
# scratch folders, so no Debian build products land in the tree.
# Then: sudo apt install ./dist/quintap_*.deb   (as root, without sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }
apt_install() {
  echo "Installing: $*"
  # A fresh machine has no package lists yet; refresh once if the first try fails.
  $sudo apt-get install -y --no-install-recommends --no-remove "$@" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends --no-remove "$@"; }
}
# build_deps DIR: installs what DIR's debian/control asks for and is missing.
build_deps() {
  (cd "$1" && dpkg-checkbuilddeps >/dev/null 2>&1) && return 0
  echo "Installing the missing build dependencies"
  $sudo apt-get build-dep -y --no-install-recommends --no-remove "$1" \
    || { $sudo apt-get update && $sudo apt-get build-dep -y --no-install-recommends --no-remove "$1"; }
}

installed dpkg-dev || apt_install dpkg-dev
# Making the source package runs debian/rules clean, which needs debhelper.
build_deps "$top"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
tree=$work/export/quintap-$version
mkdir -p "$tree"

# The sources as git sees them (tracked and new, not ignored), or, outside git,
# the folder less build output.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # The inner script's $f is expanded by that sh, not here.
  # shellcheck disable=SC2016
  git -C "$top" ls-files -z --cached --others --exclude-standard \
    | (cd "$top" && xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) \
    | tar -C "$top" --null -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$top" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . | tar -C "$tree" -xf -
fi
# The tarball keeps the files' modes: make them the same whatever the umask.
chmod -R u+rwX,go+rX,go-w "$tree"
(cd "$tree" && find . -type f | sed 's|^\./||' | sort) >"$work/exported"

(cd "$tree" && dpkg-buildpackage -us -uc -S)
dsc=$work/export/quintap_$version.dsc

# dpkg-source leaves out version control files and build output by name
# (debian/source/options); a source file it drops by mistake shows here.
tar -tf "$work/export/quintap_$version.tar.xz" | grep -v '/$' | cut -d/ -f2- | sort >"$work/packed"
dropped=$(comm -23 "$work/exported" "$work/packed" | grep -Ev '(^|/)\.git(ignore|attributes|modules)$' || true)
[ -z "$dropped" ] || { echo "package.sh: the source package lacks: $dropped" >&2; exit 1; }

# The binary package, from the source package alone.
mkdir -p "$work/unpacked"
dpkg-source -x "$dsc" "$work/unpacked/quintap-$version"
build_deps "$work/unpacked/quintap-$version"
(cd "$work/unpacked/quintap-$version" && dpkg-buildpackage -us -uc -b)

mkdir -p "$top/dist"
# The source package (.dsc, tarball, and the .changes and .buildinfo of that
# build); the game, its detached debug symbols, and the .changes that lists them.
cp "$work"/export/quintap_"$version"{.dsc,.tar.xz,_source.changes,_source.buildinfo} "$top/dist/"
cp "$work"/unpacked/quintap*_"$version"_"$arch".{deb,changes,buildinfo} "$top/dist/"
echo
echo "Built dist/quintap_$version.dsc and, from it, dist/quintap_${version}_${arch}.deb"
echo "Install it with: sudo apt install ./dist/quintap_${version}_${arch}.deb"
