#!/usr/bin/env bash
# The game on Wayland under the compositors of Debian's own desktops, GNOME's
# mutter and KDE's kwin, beside sway (./test.sh's Wayland set): installs what
# is missing (their package sets are large, about 290 packages, so ./test.sh
# does not), builds into build/ as ./test.sh does, and runs the Wayland set
# under sway, tests/wayland/test_mutter.sh and tests/wayland/test_kwin.sh,
# each under a private headless compositor of its own. A compositor that
# cannot be installed is skipped with one line; so is everything where the
# game is built with FLTK 1.3 (Debian 12), which draws on X11 only. About 3
# minutes once installed.
#   scripts/desktops.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build run test

version=$(fltk-config --version)
case $version in
  1.4.*) ;;
  *) echo "desktops: SKIP all: the game is built with FLTK $version, which draws on X11 only"; exit 0 ;;
esac

# install NAME: what is missing of that compositor's set in scripts/deps.sh
# (what its tests need beyond ./test.sh's); false, with deps.sh's reason last
# on stderr, where it cannot (no such package in this release, no root).
install() { scripts/deps.sh "$1" >&2; }

declare -A result=()
reason=$(mktemp)
trap 'rm -f "$reason"' EXIT
want_mutter=1 want_kwin=1
install mutter 2>"$reason" || { result[mutter]="SKIP: $(tail -n 1 "$reason")"; want_mutter=0; }
install kwin 2>"$reason" || { result[kwin]="SKIP: $(tail -n 1 "$reason")"; want_kwin=0; }

# Configured after the packages: the kwin pointer's protocol comes with them.
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUINTAP_TESTS=ON >/dev/null
cmake --build build -j "$jobs"

# run NAME COMMAND...: one compositor's tests, their output kept in build/.
run() {
  local name=$1 status=0 log=build/desktops-$1.log
  shift
  timeout 600 "$@" >"$log" 2>&1 || status=$?
  case $status in
    0) result[$name]="PASS" ;;
    77) result[$name]="SKIP: $(grep -m1 '^SKIP' "$log" || echo "(see $log)")" ;;
    *) result[$name]="FAIL (status $status): $(grep -m1 '^FAIL' "$log" || tail -n 1 "$log")"; cat "$log" >&2 ;;
  esac
  grep -E "^($name|kwin|mutter|sway):" "$log" || true
}

run sway ctest --test-dir build -L wayland --output-on-failure
[ "$want_mutter" -eq 0 ] || run mutter bash tests/wayland/test_mutter.sh build/quintap
[ "$want_kwin" -eq 0 ] || run kwin bash tests/wayland/test_kwin.sh build/quintap build/tests/wayland/kpointer

failed=0
for name in sway mutter kwin; do
  echo "desktops: $name: ${result[$name]}"
  case ${result[$name]} in FAIL*) failed=1 ;; esac
done
exit "$failed"
