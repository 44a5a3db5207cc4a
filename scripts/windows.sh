#!/usr/bin/env bash
# Builds the Windows game on Debian: cross-compiles quintap.exe with mingw-w64
# (Release, static, into build-win/) and packs
#   dist/quintap-VERSION-win64.zip    quintap.exe, README.txt, LICENSE
#   dist/quintap-VERSION-setup.exe    the installer (NSIS), for the current user
# Two builds of one commit give identical files: times come from the commit
# (SOURCE_DATE_EPOCH), the exe has no link time, the zip fixed times and order.
# Installs what is missing first (apt-get, with sudo when not root).
# Usage: scripts/windows.sh              build
#        scripts/windows.sh --test [TEST ...]   build, then run the tests under
#                                        Wine (all, or those named as
#                                        tests/wine/run.sh takes them)
#        scripts/windows.sh --repro      build the committed HEAD twice, from
#                                        clones at two paths, with other time
#                                        zones and umasks: the files must match
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

run_tests=0
case "${1:-}" in
  "") ;;
  --test) run_tests=1; shift ;;
  --repro)
    commit=$(git rev-parse --verify 'HEAD^{commit}')
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    builds=("$work/a/quintap" "$work/second-build-in-a-longer-path/src/quintap")
    zones=(UTC JST-9)
    umasks=(022 002)
    for i in 0 1; do
      git clone -q --no-checkout "$top" "${builds[$i]}"
      git -C "${builds[$i]}" checkout -q "$commit"
      echo "== build $((i + 1)) of 2 in ${builds[$i]}"
      (cd "${builds[$i]}" && umask "${umasks[$i]}" && TZ=${zones[$i]} scripts/windows.sh) >"$work/build$i.log" 2>&1 \
        || { tail -n 40 "$work/build$i.log"; echo "FAIL: build $((i + 1)) failed"; exit 1; }
    done
    status=0
    for f in build-win/quintap.exe dist/quintap-*-win64.zip dist/quintap-*-setup.exe; do
      for g in "${builds[0]}"/$f; do
        name=${g#"${builds[0]}"/}
        if cmp -s "$g" "${builds[1]}/$name"; then
          echo "same: $name ($(stat -c %s "$g") bytes, sha256 $(sha256sum "$g" | cut -d' ' -f1))"
        else
          echo "FAIL: $name differs between the two builds"
          status=1
        fi
      done
    done
    [ "$status" -eq 0 ] && echo "PASS: both builds of ${commit:0:12} gave identical files"
    exit "$status"
    ;;
  *) echo "usage: scripts/windows.sh [--test | --repro]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
installed() { [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = 'install ok installed' ]; }

# The cross compiler, the host compiler for the build-time tools, CMake and
# Ninja, the installer's compiler, zip; for the tests Wine (64-bit: the game
# and its installer are 64-bit), the X server and
# the X11 tests' tools, a window manager for the cases that need one, and a
# Japanese font that Wine finds through fontconfig.
want=(g++-mingw-w64-x86-64-posix g++ cmake ninja-build nsis zip git)
[ "$run_tests" -eq 0 ] || want+=(wine wine64 xvfb xauth xdotool x11-utils x11-xserver-utils imagemagick fontconfig
                                 fonts-ipafont-gothic libx11-dev openbox wmctrl)
missing=()
for p in "${want[@]}"; do installed "$p" || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  # Another apt may hold the lock for a while; a fresh machine has no package
  # lists yet; a package is never removed to make room.
  install=(apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends --no-remove)
  $sudo "${install[@]}" "${missing[@]}" \
    || { $sudo apt-get -o DPkg::Lock::Timeout=900 update && $sudo "${install[@]}" "${missing[@]}"; } \
    || { echo "windows.sh: could not install ${missing[*]} (apt says why above)" >&2; exit 1; }
fi

# The version, and the time every packed file carries.
# shellcheck source=scripts/release-env.sh
. scripts/release-env.sh

build="build-win"
log=$(mktemp)
stage=$(mktemp -d)
trap 'rm -rf "$log" "$stage"' EXIT
echo "Building quintap.exe $version into $build/"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
             -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" --target quintap; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "windows.sh: the build failed" >&2
  exit 1
fi
exe=$build/quintap.exe

# Static: no DLL but Windows' own. Its imports, and no link time in its header.
objdump=x86_64-w64-mingw32-objdump
dlls=$($objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr "[:upper:]" "[:lower:]" | sort -u)
foreign=$(grep -Ev '^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comctl32|ole32|imm32|uxtheme|api-ms-win-.*)\.dll$' <<<"$dlls" || true)
[ -z "$foreign" ] || { echo "windows.sh: $exe needs DLLs that Windows does not have: $foreign" >&2; exit 1; }
stamp=$($objdump -p "$exe" | sed -n 's/^Time\/Date[[:space:]]*//p')
case $stamp in
  *1970*) ;;
  *) echo "windows.sh: $exe carries a link time ($stamp): builds would differ" >&2; exit 1 ;;
esac

# The packed files, with fixed modes and times whatever the umask and clock.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
sed -e 's/$/\r/' LICENSE >"$stage/LICENSE"
cp "$exe" "$stage/quintap.exe"
chmod 0644 "$stage/README.txt" "$stage/LICENSE"
chmod 0755 "$stage/quintap.exe"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

mkdir -p dist
zip=dist/quintap-$version-win64.zip
setup=dist/quintap-$version-setup.exe
rm -f "$zip" "$setup"
# zip stores local times: UTC, so the time zone changes nothing. -X: no
# owners or extra times; -D: no folder entries; the names in this order.
(cd "$stage" && TZ=UTC zip -q -X -D "$top/$zip" quintap.exe README.txt LICENSE)
# The game's icon, as the build made it for the exe, for the installer too.
icon=()
[ -f "$build/generated/quintap.ico" ] && icon=(-DICON="$top/$build/generated/quintap.ico")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$top/$setup" "${icon[@]}" packaging/windows/quintap.nsi \
  >"$log" 2>&1 || { cat "$log" >&2; echo "windows.sh: makensis failed" >&2; exit 1; }

echo
for f in "$exe" "$zip" "$setup"; do
  printf '%-34s %8d bytes  sha256 %s\n' "$f" "$(stat -c %s "$f")" "$(sha256sum "$f" | cut -d' ' -f1)"
done

if [ "$run_tests" -eq 1 ]; then
  echo
  tests/wine/run.sh "$exe" "$setup" "$@"
fi
