#!/usr/bin/env bash
# Every shell script of the project passes ShellCheck, with the settings in
# .shellcheckrc, and no pipe ends in a reader that stops early. The scripts are the tracked ones when this is a git checkout,
# else every *.sh under the source tree but the build folders.
# Usage: check_shell.sh SOURCE-DIR
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t scripts < <(git ls-files -- '*.sh' .ci/run)
else
  mapfile -t scripts < <(find . -name '*.sh' -not -path './build*' -not -path './obj-*' -not -path './debian/*'; echo .ci/run)
fi
[ ${#scripts[@]} -gt 0 ] || { echo "FAIL: no shell scripts found in $1"; exit 1; }
shellcheck -x "${scripts[@]}"
echo "ok: ${#scripts[@]} scripts pass ShellCheck"

# Under pipefail a reader that stops early (grep -q, grep -m, head) kills the
# writer with SIGPIPE, and the pipe then counts as false now and then: capture
# the output first, or read it whole (sed -n 1p).
early=$(grep -HnE '\|[[:space:]]*(grep[[:space:]]+-[A-Za-z]*[qm]|head([[:space:]]|$))' "${scripts[@]}" \
  | grep -vE '^[^:]+:[0-9]+:[[:space:]]*#' || true)
[ -z "$early" ] || { echo "FAIL: a pipe ends in a reader that stops early:"; echo "$early"; exit 1; }
echo "ok: no pipe ends in a reader that stops early"
