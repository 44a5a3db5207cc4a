#!/usr/bin/env bash
# Checks that the Debian package builds reproducibly: builds it twice, each
# from a fresh clone of one commit at a different path, with a different time
# zone and umask, and compares the .deb files byte for byte. A package build takes a
# while, so this is not part of ./test.sh.
# Usage: scripts/repro-check.sh [COMMIT]   (default HEAD; only committed work counts)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$top" rev-parse --verify "${1:-HEAD}^{commit}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
builds=("$work/a/quintap" "$work/second-build-in-a-longer-path/src/quintap")
zones=(UTC JST-9)
umasks=(022 002)
for i in 0 1; do
  dir=${builds[$i]}
  mkdir -p "$(dirname "$dir")"
  git clone -q --no-checkout "$top" "$dir"
  git -C "$dir" checkout -q "$commit"
  echo "== build $((i + 1)) of 2 in $dir"
  (cd "$dir" && umask "${umasks[$i]}" && TZ=${zones[$i]} scripts/package.sh) >"$work/build$i.log" 2>&1 \
    || { tail -n 40 "$work/build$i.log"; echo "FAIL: build $((i + 1)) failed"; exit 1; }
done

shopt -s nullglob
debs=("${builds[0]}"/dist/*.deb)
[ ${#debs[@]} -gt 0 ] || { echo "FAIL: the first build made no .deb"; exit 1; }
status=0
for deb in "${debs[@]}"; do
  name=$(basename "$deb")
  other=${builds[1]}/dist/$name
  if [ ! -f "$other" ]; then
    echo "FAIL: the second build made no $name"
    status=1
    continue
  fi
  sha256sum "$deb" "$other" | sed "s|  $work/|  |"
  if cmp -s "$deb" "$other"; then
    echo "same: $name"
  else
    # Kept for a look: diffoscope dist/repro/1/$name dist/repro/2/$name
    mkdir -p "$top/dist/repro/1" "$top/dist/repro/2"
    cp "$deb" "$top/dist/repro/1/" && cp "$other" "$top/dist/repro/2/"
    echo "FAIL: $name differs; both are in dist/repro/ (diffoscope shows where)"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "PASS: both builds of ${commit:0:12} gave identical packages"
exit "$status"
