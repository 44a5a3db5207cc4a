#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing.
# Usage: scripts/deps.sh build|run|test|bench|wayland-bench|plot|package|web|web-test|web-serve|
#                        windows|windows-test|mutter|kwin ...
#   package: dpkg-dev and debian/control's build dependencies (scripts/package.sh)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
args="$*"
export DEBIAN_FRONTEND=noninteractive

installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }

# as_root COMMAND...: apt's commands, as root or through sudo; where neither
# can be, one plain line of what to do instead, and status 1.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "deps.sh: installing needs root, and there is no sudo here: run it as root," \
         "su - -c \"$top/scripts/deps.sh $args\", then go on as yourself" >&2
    exit 1
  fi
}

# FLTK's development package (FLTK_DEV): whichever is installed, else 1.4
# where the release has it (Debian 13) and 1.3 where not (Debian 12). The two
# exclude each other, and a package is never removed to make room.
FLTK_DEV=""
pick_fltk() {
  local p
  for p in libfltk1.3-dev libfltk1.4-dev; do
    if installed "$p"; then FLTK_DEV=$p; return; fi
  done
  # A fresh machine has no package lists to ask yet.
  apt-cache show libfltk1.3-dev >/dev/null 2>&1 || as_root apt-get update >&2
  if apt-cache show libfltk1.4-dev >/dev/null 2>&1; then FLTK_DEV=libfltk1.4-dev; else FLTK_DEV=libfltk1.3-dev; fi
}
fltk_dev() { echo "$FLTK_DEV"; }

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
    test)  echo libgtest-dev libgmock-dev xvfb xauth xdotool x11-utils imagemagick fontconfig strace valgrind desktop-file-utils appstream x11-xserver-utils groff-base openbox wmctrl shellcheck make dpkg-dev git "$(wayland_test)" ;;
    bench) echo libbenchmark-dev xvfb xauth x11-utils libxtst-dev bsdextrautils ;;
    wayland-bench) wayland_bench ;;
    plot)  echo gnuplot-nox ;;
    package) echo dpkg-dev ;;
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
    # The exe (scripts/windows.sh): the cross compiler, the host compiler for
    # the build-time tools, CMake and Ninja, the installer's compiler, zip.
    windows) echo g++-mingw-w64-x86-64-posix g++ cmake ninja-build nsis zip git ;;
    # Its tests (windows.sh --test): Wine (64-bit: the game and its installer
    # are), the X server and the X11 tests' tools, a window manager for the
    # cases that need one, and a Japanese font Wine finds through fontconfig.
    windows-test) echo wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick fontconfig \
                       fonts-ipafont-gothic libx11-dev openbox wmctrl ;;
    # GNOME's and KDE's compositors with what their tests drive them by
    # (scripts/desktops.sh), beyond the test set.
    mutter) echo mutter pipewire wireplumber gstreamer1.0-pipewire gstreamer1.0-tools gstreamer1.0-plugins-base \
                 gstreamer1.0-plugins-good dbus-daemon libglib2.0-bin gsettings-desktop-schemas python3-gi \
                 gir1.2-glib-2.0 libgl1-mesa-dri libegl-mesa0 ;;
    kwin) echo kwin-wayland kwin-style-breeze qt6-wayland kscreen plasma-wayland-protocols dbus-daemon \
               libglib2.0-bin libgl1-mesa-dri ;;
    *) echo "deps.sh: unknown set '$1'" >&2; exit 2 ;;
  esac
}

# Asked once, here: from inside pkgs_for a failure could not stop the script.
for set in "$@"; do
  case "$set" in build|run|test|wayland-bench) pick_fltk; break ;; esac
done
want=()
for set in "$@"; do
  for p in $(pkgs_for "$set"); do want+=("$p"); done
done

missing=()
for p in "${want[@]}"; do
  installed "$p" || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done

# Never remove a package to make room: stop and let the user choose.
# Another apt (another build on this machine) may hold the lock for a while.
install=(apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends --no-remove)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # A fresh machine has no package lists yet; refresh once if the first try cannot find a package.
  as_root "${install[@]}" "${missing[@]}" \
    || { as_root apt-get -o DPkg::Lock::Timeout=900 update && as_root "${install[@]}" "${missing[@]}"; } \
    || { echo "deps.sh: could not install ${missing[*]} (apt says why above)" >&2; exit 1; }
fi

# The package's build dependencies, as debian/control names them.
case " $args " in
  *" package "*)
    if ! (cd "$top" && dpkg-checkbuilddeps >/dev/null 2>&1); then
      echo "Installing the missing build dependencies"
      build_dep=(apt-get -o DPkg::Lock::Timeout=900 build-dep -y --no-install-recommends --no-remove "$top")
      as_root "${build_dep[@]}" || { as_root apt-get -o DPkg::Lock::Timeout=900 update && as_root "${build_dep[@]}"; } \
        || { echo "deps.sh: could not install the build dependencies (apt says why above)" >&2; exit 1; }
    fi
    ;;
esac
