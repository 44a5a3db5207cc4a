#!/usr/bin/env bash
# Losing the compositor under a running game ends it within a second with
# status 1 and one line of the game's own: no hang, no core dump, none of
# FLTK's or libwayland's lines. Both a compositor shutdown (TERM) and a crash
# (KILL) are tried.
# Usage: test_lost.sh QUINTAP VPOINTER SKIP-REASON
source "$(dirname "$0")/lib.sh"

for sig in TERM KILL; do
  start_sway 1
  open_game
  kill -"$sig" "$SWAY_PID"
  wait "$SWAY_PID" 2>/dev/null || true
  SWAY_PID=""
  wait_exit 1
  [ "$EXIT_STATUS" -eq 1 ] || fail "lost compositor ($sig): status $EXIT_STATUS, not 1"
  lines=$(wc -l <"$WL_TMP/app.err")
  [ "$lines" -eq 1 ] || fail "lost compositor ($sig): $lines lines on stderr: $(cat -A "$WL_TMP/app.err")"
  grep -q '^Quintap: lost the connection to the Wayland compositor$' "$WL_TMP/app.err" \
    || fail "lost compositor ($sig): not the game's line: $(cat "$WL_TMP/app.err")"
  echo "$sig: status $EXIT_STATUS: $(cat "$WL_TMP/app.err")"
  stop_desktop
done
echo "PASS"
