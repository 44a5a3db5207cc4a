#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh build|run|test|bench|plot ...
set -euo pipefail

pkgs_for() {
  case "$1" in
    build) echo g++ cmake ninja-build pkgconf libfltk1.3-dev libfontconfig-dev libx11-dev libpng-dev ;;
    run)   echo fonts-ipafont-gothic ;;
    test)  echo libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick fontconfig strace valgrind desktop-file-utils appstream x11-xserver-utils groff-base openbox wmctrl shellcheck ;;
    bench) echo libbenchmark-dev xvfb xauth x11-utils libxtst-dev ;;
    plot)  echo gnuplot-nox ;;
    *) echo "deps.sh: unknown set '$1'" >&2; exit 2 ;;
  esac
}

want=()
for set in "$@"; do
  for p in $(pkgs_for "$set"); do want+=("$p"); done
done

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet; refresh once if the first try cannot find a package.
# Never remove a package to make room (on Debian 13 libfltk1.3-dev and libfltk1.4-dev
# exclude each other): stop and let the user choose.
install=(apt-get install -y --no-install-recommends --no-remove)
$sudo "${install[@]}" "${missing[@]}" \
  || { $sudo apt-get update && $sudo "${install[@]}" "${missing[@]}"; } \
  || { echo "deps.sh: could not install ${missing[*]} (apt says why above)" >&2; exit 1; }
