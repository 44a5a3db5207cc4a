#!/usr/bin/env bash
# Builds a commit twice with one of the release scripts, from clones at two
# paths, with other time zones and umasks; the files it packs must be
# identical. windows.sh --repro, web.sh --repro and repro-check.sh (the
# Debian package) call it. Only committed work counts.
# Usage: scripts/repro.sh [--commit COMMIT] SCRIPT FILE...
#   COMMIT defaults to HEAD; FILEs are relative to the project's root, globs
#   allowed.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
rev=HEAD
if [ "${1:-}" = --commit ]; then rev=${2:?}; shift 2; fi
[ $# -ge 2 ] || { echo "usage: scripts/repro.sh [--commit COMMIT] SCRIPT FILE..." >&2; exit 2; }
script=$1
shift

commit=$(git rev-parse --verify "$rev^{commit}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
builds=("$work/a/quintap" "$work/second-build-in-a-longer-path/src/quintap")
zones=(UTC JST-9)
umasks=(022 002)
for i in 0 1; do
  mkdir -p "$(dirname "${builds[$i]}")"
  git clone -q --no-checkout "$top" "${builds[$i]}"
  git -C "${builds[$i]}" checkout -q "$commit"
  echo "== build $((i + 1)) of 2 in ${builds[$i]}"
  (cd "${builds[$i]}" && umask "${umasks[$i]}" && TZ=${zones[$i]} "$script") >"$work/build$i.log" 2>&1 \
    || { tail -n 40 "$work/build$i.log"; echo "FAIL: build $((i + 1)) failed"; exit 1; }
done
status=0 compared=0
for f in "$@"; do
  for g in "${builds[0]}"/$f; do
    name=${g#"${builds[0]}"/}
    [ -e "$g" ] || { echo "FAIL: the build left no $name"; status=1; continue; }
    compared=$((compared + 1))
    if cmp -s "$g" "${builds[1]}/$name"; then
      echo "same: $name ($(stat -c %s "$g") bytes, sha256 $(sha256sum "$g" | cut -d' ' -f1))"
    else
      echo "FAIL: $name differs between the two builds"
      status=1
    fi
  done
done
[ "$compared" -gt 0 ] || { echo "FAIL: nothing to compare"; status=1; }
[ "$status" -eq 0 ] && echo "PASS: both builds of ${commit:0:12} gave identical files"
exit "$status"
