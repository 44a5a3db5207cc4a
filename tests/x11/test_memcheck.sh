#!/usr/bin/env bash
# The real game under valgrind's memcheck through a scripted game (a round
# won by clicks, one lost, New Game, Exit): no memory error, and nothing of
# our own definitely or indirectly lost. valgrind.supp lists what FLTK, Xft
# and fontconfig keep by design.
# Usage: test_memcheck.sh QUINTAP WMCLOSE SCREENLOG
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v valgrind >/dev/null || { echo "FAIL: valgrind is not installed" >&2; exit 1; }
log=$(mktemp "${TMPDIR:-/tmp}/quintap-memcheck.XXXXXX")
trap 'rm -f "$log"' EXIT

# Errors make the game's status 99 instead of Exit's 1, which fails the round test.
# Deep stacks: fontconfig recurses, and a suppression must see past it.
export QUINTAP_WRAPPER="valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --num-callers=500
  --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect
  --suppressions=$here/valgrind.supp --log-file=$log"
# The game runs many times slower under memcheck, more so on a busy machine:
# the round test waits for what the screen shows within one generous limit
# (its start-up waits four times as long), well inside ctest's timeout.
status=0
ROUND_LIMIT=240 DEADLINE_SCALE=4 bash "$here/test_round.sh" "$@" || status=$?
grep -E 'ERROR SUMMARY|definitely lost:|indirectly lost:' "$log" || true
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  echo "FAIL: the scripted game under memcheck (see the log above)" >&2
  exit 1
fi
grep -q 'ERROR SUMMARY: 0 errors' "$log" || { cat "$log" >&2; echo "FAIL: memcheck reported errors" >&2; exit 1; }
echo "PASS"
