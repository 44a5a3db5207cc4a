#!/usr/bin/env bash
# Installs the built Debian package with apt, starts the game the way its menu
# entry does on a private X server until the window maps, then removes the
# package and checks that none of its files is left. It changes the system, so it
# is not part of ./test.sh; run it on a machine (or fresh root) of your own.
# Usage: tests/install/check_deb.sh [PACKAGE.deb]   (default: the one in dist/)
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/x11/lib.sh"

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

if [ $# -eq 0 ]; then
  shopt -s nullglob
  set -- "$root"/dist/quintap_*_"$(dpkg --print-architecture)".deb
  shopt -u nullglob
  [ $# -eq 1 ] || fail "expected one package in dist/, found $# (build one with scripts/package.sh)"
fi
deb=$1
[ -f "$deb" ] || fail "no package to install (build one with scripts/package.sh)"
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")

"$root/scripts/deps.sh" test   # Xvfb and the X tools
$sudo apt-get install -y "$deb" >"$X11_TMP/install.log" 2>&1 \
  || fail "apt install $deb: $(tail -n 20 "$X11_TMP/install.log")"
files=$(dpkg-query -L quintap)

desktop=/usr/share/applications/quintap.desktop
[ -f "$desktop" ] || fail "the package has no menu entry"
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exec_cmd" = /usr/games/quintap ] || fail "the menu entry starts '$exec_cmd', not /usr/games/quintap"
start_xvfb
start_app "$exec_cmd"
wait_window "Quintap Ver.1.00" >/dev/null
echo "ok: $exec_cmd brought its window up"
stop_pid "$APP_PID"
APP_PID=""

$sudo apt-get remove -y quintap >"$X11_TMP/remove.log" 2>&1 \
  || fail "apt remove quintap: $(tail -n 20 "$X11_TMP/remove.log")"
status=$(dpkg-query -W -f='${db:Status-Abbrev}' quintap 2>/dev/null || true)
case "$status" in "" | un*) ;; *) fail "quintap is still known to dpkg after removal: $status" ;; esac
# A folder may stay when another package owns it too; nothing else may.
left=$(while IFS= read -r f; do
  if [ "$f" = /. ] || [ ! -e "$f" ]; then continue; fi
  if [ -d "$f" ] && dpkg-query -S "$f" >/dev/null 2>&1; then continue; fi
  echo "$f"
done <<<"$files")
[ -z "$left" ] || fail "apt remove quintap left: $left"
echo "ok: apt remove quintap left nothing behind"
echo "PASS"
