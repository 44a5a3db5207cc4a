#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh build|run|test|bench|wayland-bench|plot|web|web-test|web-serve ...
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }

# FLTK's development package: whichever is installed, else 1.4 where the
# release has it (Debian 13) and 1.3 where not (Debian 12). The two exclude
# each other, and a package is never removed to make room.
fltk_dev() {
  local p
  for p in libfltk1.3-dev libfltk1.4-dev; do
    if installed "$p"; then echo "$p"; return; fi
  done
  # A fresh machine has no package lists to ask yet.
  apt-cache show libfltk1.3-dev >/dev/null 2>&1 || $sudo apt-get update >&2
  if apt-cache show libfltk1.4-dev >/dev/null 2>&1; then echo libfltk1.4-dev; else echo libfltk1.3-dev; fi
}

# Built with FLTK 1.4, the game asks the Wayland compositor what it offers
# through libwayland-client itself: its headers.
wayland_build() {
  [ "$(fltk_dev)" = libfltk1.4-dev ] || return 0
  echo libwayland-dev
}
# The real-window tests on Wayland need a headless compositor, its tools and
# the pointer client's library; only where the game is built with FLTK 1.4,
# which draws on Wayland (Debian 12's 1.3 does not: those tests skip there).
# Weston's headless backend is the compositor without a seat.
wayland_test() {
  [ "$(fltk_dev)" = libfltk1.4-dev ] || return 0
  echo sway grim jq libwayland-dev libdecor-0-plugin-1-cairo weston
}
# On Wayland, libdecor draws the window's title bar where the compositor does
# not (GNOME); without a plugin there is none. Its own Recommends of the GTK
# plugin goes unheeded here (--no-install-recommends), so the small cairo one.
wayland_run() {
  [ "$(fltk_dev)" = libfltk1.4-dev ] || return 0
  echo libdecor-0-plugin-1-cairo
}
# bench/wayland.sh: the compositor and both decoration plugins it compares.
wayland_bench() {
  [ "$(fltk_dev)" = libfltk1.4-dev ] || return 0
  echo sway jq libdecor-0-plugin-1-cairo libdecor-0-plugin-1-gtk
}

pkgs_for() {
  case "$1" in
    build) echo g++ cmake ninja-build pkgconf "$(fltk_dev)" libfontconfig-dev libx11-dev libpng-dev "$(wayland_build)" ;;
    run)   echo fonts-ipafont-gothic "$(wayland_run)" ;;
    test)  echo libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick fontconfig strace valgrind desktop-file-utils appstream x11-xserver-utils groff-base openbox wmctrl shellcheck make "$(wayland_test)" ;;
    bench) echo libbenchmark-dev xvfb xauth x11-utils libxtst-dev bsdextrautils ;;
    wayland-bench) wayland_bench ;;
    plot)  echo gnuplot-nox ;;
    # The page (scripts/web.sh): emscripten (with its clang, lld, binaryen and
    # node), the host compiler and libpng for the build-time tools (the About
    # texts' converter, the icons), zip for the package.
    web)   echo emscripten cmake ninja-build g++ libpng-dev zip git ;;
    # The browser tests (scripts/web.sh --test, tests/web/): Debian's
    # chromium driven over its DevTools protocol by a small Python client, a
    # Japanese font, the X server and tools for its app window, pixel tools.
    # Whatever tests/web/ needs goes on this line.
    web-test) echo chromium fonts-ipafont-gothic python3 python3-websocket xvfb xauth xdotool x11-utils imagemagick g++ libx11-dev ;;
    # Serving the page's folder (scripts/web.sh --serve): Python's http.server.
    web-serve) echo python3 ;;
    *) echo "deps.sh: unknown set '$1'" >&2; exit 2 ;;
  esac
}

want=()
for set in "$@"; do
  for p in $(pkgs_for "$set"); do want+=("$p"); done
done

missing=()
for p in "${want[@]}"; do
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
# A fresh machine has no package lists yet; refresh once if the first try cannot find a package.
# Never remove a package to make room: stop and let the user choose.
# Another apt (another build on this machine) may hold the lock for a while.
install=(apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends --no-remove)
$sudo "${install[@]}" "${missing[@]}" \
  || { $sudo apt-get -o DPkg::Lock::Timeout=900 update && $sudo "${install[@]}" "${missing[@]}"; } \
  || { echo "deps.sh: could not install ${missing[*]} (apt says why above)" >&2; exit 1; }
