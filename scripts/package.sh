#!/usr/bin/env bash
# Builds the Debian package into dist/: installs the build dependencies that are
# missing (with sudo when not root), builds in a scratch copy of the source so no
# Debian build products land in the tree, and keeps the .deb and its .changes and
# .buildinfo. Then: sudo apt install ./dist/quintap_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
apt_install() {
  echo "Installing: $*"
  # A fresh machine has no package lists yet; refresh once if the first try fails.
  $sudo apt-get install -y --no-install-recommends --no-remove "$@" \
    || { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends --no-remove "$@"; }
}

# dpkg-checkbuilddeps reads debian/control, so the package list lives in one place.
installed dpkg-dev || apt_install dpkg-dev
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
  echo "Installing the missing build dependencies"
  $sudo apt-get build-dep -y --no-install-recommends --no-remove "$top" \
    || { $sudo apt-get update && $sudo apt-get build-dep -y --no-install-recommends --no-remove "$top"; }
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -S Version)
tree=$work/quintap-$version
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

(cd "$tree" && dpkg-buildpackage -us -uc -b)

mkdir -p "$top/dist"
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
# The game, its detached debug symbols, and the .changes that lists them both.
cp "$work"/quintap*_"$version"_"$arch".{deb,changes,buildinfo} "$top/dist/"
echo
echo "Built dist/quintap_${version}_${arch}.deb"
echo "Install it with: sudo apt install ./dist/quintap_${version}_${arch}.deb"
