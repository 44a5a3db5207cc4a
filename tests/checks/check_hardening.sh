#!/usr/bin/env bash
# Checks the built game for the hardening the release build promises:
# PIE, full RELRO with BIND_NOW, a non-executable stack, the stack protector
# and fortified libc calls.
set -u
bin=${1:?usage: check_hardening.sh BINARY}
fail=0
check() {  # name, command...
  local name=$1; shift
  if "$@" >/dev/null 2>&1; then echo "ok   $name"; else echo "FAIL $name"; fail=1; fi
}
headers=$(readelf -W -h -l -d "$bin")
dynsyms=$(readelf -W --dyn-syms "$bin")

# The bash -c scripts below read their own "$1" (the headers), so single quotes.
# shellcheck disable=SC2016
check "PIE (ELF type DYN, DT_FLAGS_1 PIE)" bash -c 'grep -q "Type:.*DYN" <<<"$1" && grep -Eq "FLAGS_1.*PIE" <<<"$1"' _ "$headers"
check "RELRO segment" grep -q GNU_RELRO <<<"$headers"
check "BIND_NOW" grep -Eq "\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW" <<<"$headers"
# shellcheck disable=SC2016
check "non-executable stack" bash -c 'stack=$(grep GNU_STACK <<<"$1") && [[ $stack != *RWE* ]]' _ "$headers"
check "stack protector" grep -q __stack_chk_fail <<<"$dynsyms"
check "fortified calls" grep -Eq "__[a-z]+_chk@" <<<"$dynsyms"
exit $fail
