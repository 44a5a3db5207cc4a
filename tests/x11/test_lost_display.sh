#!/usr/bin/env bash
# Losing the X server under a running game ends it promptly (within 2 s) with
# a failing status and a one-line message: no hang, no core dump. Both a
# server shutdown (TERM) and a crash (KILL) are tried.
# Usage: test_lost_display.sh QUINTAP WMCLOSE
source "$(dirname "$0")/lib.sh"
GAME=$1

for sig in TERM KILL; do
  start_xvfb
  start_app "$GAME"
  wait_window "Quintap Ver.1.00" >/dev/null
  kill -"$sig" "$XVFB_PID"
  wait "$XVFB_PID" 2>/dev/null || true
  XVFB_PID=""
  wait_exit 2
  [ "$EXIT_STATUS" -ne 0 ] || fail "lost display ($sig): status 0"
  [ "$EXIT_STATUS" -lt 128 ] || fail "lost display ($sig): killed by signal $((EXIT_STATUS - 128))"
  lines=$(wc -l <"$X11_TMP/app.err")
  [ "$lines" -eq 1 ] || fail "lost display ($sig): $lines lines on stderr: $(cat -A "$X11_TMP/app.err")"
  grep -q $'\r' "$X11_TMP/app.err" && fail "lost display ($sig): carriage return in the message"
  echo "$sig: status $EXIT_STATUS: $(cat "$X11_TMP/app.err")"
done
echo "PASS"
