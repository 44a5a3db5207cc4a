#!/usr/bin/env bash
# Builds the game for the browser on Debian, with Debian's emscripten: the
# page's folder build-web/web/ (index.html, page.css, quintap.js,
# quintap.wasm, the manifest, the service worker sw.js, the icons), packed as
#   dist/quintap-VERSION-web.zip
# Two builds of one commit give an identical zip: its times come from the
# commit (SOURCE_DATE_EPOCH), its modes and order are fixed.
# Installs what is missing first (scripts/deps.sh: apt-get, with sudo when
# not root).
# Usage: scripts/web.sh            build
#        scripts/web.sh --serve    build, then serve the page at
#                                  http://127.0.0.1:8000/ (this machine only)
#        scripts/web.sh --test [ARG ...]
#                                  build, then run the browser tests
#                                  (tests/web/run.sh build-web/web ARG ...)
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD

mode="build"
case "${1:-}" in
  "") ;;
  --serve) mode="serve"; shift ;;
  --test) mode="test"; shift ;;
  *) echo "usage: scripts/web.sh [--serve | --test [ARG ...]]" >&2; exit 2 ;;
esac

# What is installed for each: scripts/deps.sh's sets web, web-test and web-serve.
sets=(web)
[ "$mode" = test ] && sets+=(web-test)
[ "$mode" = serve ] && sets+=(web-serve)
scripts/deps.sh "${sets[@]}"

# The version, and the time every packed file carries.
# shellcheck source=scripts/release-env.sh
. scripts/release-env.sh

build="build-web"
page="$build/web"
log=$(mktemp)
stage=$(mktemp -d)
trap 'rm -rf "$log" "$stage"' EXIT
echo "Building the page $version into $page/"
# A clean folder: nothing of an older build is left in the page.
rm -rf "$page"
if ! { cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake \
             -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" --target web; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "web.sh: the build failed" >&2
  exit 1
fi

# The files the page is made of, in the zip's order; nothing else.
files=(index.html page.css quintap.js quintap.wasm sw.js manifest.webmanifest
       icon-192.png icon-512.png icon-maskable-192.png icon-maskable-512.png)
for f in "${files[@]}"; do
  [ -s "$page/$f" ] || { echo "web.sh: the build left no $page/$f" >&2; exit 1; }
  cp "$page/$f" "$stage/$f"
done
shopt -s dotglob
for f in "$page"/*; do
  case " ${files[*]} " in
    *" ${f##*/} "*) ;;
    *) echo "web.sh: unexpected file in $page: ${f##*/}" >&2; exit 1 ;;
  esac
done
shopt -u dotglob
# A page that asks for eval would break under its own CSP.
if grep -qE '(^|[^A-Za-z0-9_.$])(eval|Function)\(' "$stage/quintap.js"; then
  echo "web.sh: quintap.js calls eval or Function, which the page's CSP forbids" >&2
  exit 1
fi
chmod 0644 "$stage"/*
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*

mkdir -p dist
zip=dist/quintap-$version-web.zip
rm -f "$zip"
# zip stores local times: UTC, so the time zone changes nothing. -X: no
# owners or extra times; -D: no folder entries; the names in this order.
(cd "$stage" && TZ=UTC zip -q -X -D "$top/$zip" "${files[@]}")

echo
for f in "${files[@]}"; do
  printf '%-28s %8d bytes  %7d gzipped\n' "$f" "$(stat -c %s "$stage/$f")" "$(gzip -9n <"$stage/$f" | wc -c)"
done
printf '%-28s %8d bytes  sha256 %s\n' "$zip" "$(stat -c %s "$zip")" "$(sha256sum "$zip" | cut -d' ' -f1)"

case $mode in
  serve)
    echo
    echo "Serving $page/ at http://127.0.0.1:8000/ (this machine only; Ctrl+C stops)"
    # http.server knows .wasm as application/wasm (Python 3.11 and later:
    # Debian 12 and 13); the address is the loopback one only.
    cd "$page"
    exec python3 -m http.server 8000 --bind 127.0.0.1
    ;;
  test)
    echo
    if [ ! -f tests/web/run.sh ]; then
      echo "web.sh: no browser tests yet (tests/web/run.sh is missing)" >&2
      exit 1
    fi
    exec bash tests/web/run.sh "$page" "$@"
    ;;
esac
