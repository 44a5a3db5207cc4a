#!/usr/bin/env bash
# Every shell script of the project passes ShellCheck, with the settings in
# .shellcheckrc. The scripts are the tracked ones when this is a git checkout,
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
