#!/usr/bin/env bash
# Checks that the Debian package builds reproducibly: builds it twice, each
# from a fresh clone of one commit at a different path, with a different time
# zone and umask, and compares the .deb files byte for byte. A package build takes a
# while, so this is not part of ./test.sh.
# Usage: scripts/repro-check.sh [COMMIT]   (default HEAD; only committed work counts)
set -euo pipefail
exec "$(dirname "$0")/repro.sh" --commit "${1:-HEAD}" scripts/package.sh 'dist/*.deb'
