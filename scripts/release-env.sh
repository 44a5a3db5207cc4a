# shellcheck shell=bash
# Sourced by the scripts that pack a release (windows.sh, web.sh), from the
# project's root: the one version, CMakeLists.txt's project() line, as
# $version; and SOURCE_DATE_EPOCH, the time every packed file carries, so
# that two builds of one commit give the same files: the commit's (or,
# outside git, CMakeLists.txt's), unless the caller gives one.
version=$(sed -n 's/^project(quintap VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "${0##*/}: no version in CMakeLists.txt's project() line" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
fi
export SOURCE_DATE_EPOCH
