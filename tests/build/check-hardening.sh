#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check-hardening.sh PROGRAM...: each program of the build tree (symbols
# kept) binds immediately with read-only relocations, its own code outside
# the sort routines carries the strong stack protector, and no sort routine reads
# the stack guard or calls a fortified function: the routines keep their
# build's flags alone, so a run times the same code as an unhardened build.
set -euo pipefail

strongOnly=_ZN8pellmore8platform12leadingValueESt17basic_string_viewIcSt11char_traitsIcEE
status=0
for program in "$@"; do
    name=${program##*/}
    readelf -l -W "$program" | grep GNU_RELRO >/dev/null || { echo "$name: no -z relro"; status=1; }
    readelf -d -W "$program" | grep -E 'BIND_NOW|FLAGS_1.*NOW' >/dev/null || { echo "$name: no -z now"; status=1; }
    nm -u "$program" | grep __stack_chk_fail >/dev/null || { echo "$name: no stack protector in its own code"; status=1; }
    # The strong protector, not the plain one that guards character arrays
    # alone: the number reader keeps no array on its stack, only a double
    # whose address it hands to std::from_chars.
    reader=$(objdump -d --no-show-raw-insn --disassemble="$strongOnly" "$program")
    if ! grep -q "<$strongOnly>:" <<<"$reader"; then
        echo "$name: no $(c++filt "$strongOnly") to check the strong stack protector on"
        status=1
    elif ! grep -q '%fs:0x28' <<<"$reader"; then
        echo "$name: $(c++filt "$strongOnly") has no stack guard: not built with -fstack-protector-strong"
        status=1
    fi

    # The five routines and the checked and in-bounds steps they run.
    routines=$(nm --defined-only "$program" | awk '{ print $3 }' |
        grep -E '^_ZN8pellmore4sort[0-9]+[A-Za-z]+SortERNS_8platform|SortStepsINS0_[0-9]+(Checked|InBounds)Access' || true)
    [ -n "$routines" ] || { echo "$name: no sort routine found"; status=1; }
    for routine in $routines; do
        if objdump -d --no-show-raw-insn --disassemble="$routine" "$program" |
            grep -E '%fs:0x28|__stack_chk_fail|_chk@plt' >/dev/null; then
            echo "$name: $(c++filt "$routine") is hardened"
            status=1
        fi
    done
done
[ "$status" -eq 0 ] && echo "hardened, the sort routines apart: $*"
exit "$status"
