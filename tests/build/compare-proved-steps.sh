#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that an optimised build's checked routines, once their range and
# count are proved, run the very instructions of the series worker's
# unchecked steps: for each routine, the worker's stepsProved<...> and
# uncheckedSteps<code> are compared instruction by instruction, with
# addresses, jump targets and rip-relative displacements left out (the two
# lie at different places). So the worker's checked/unchecked ratio measures
# the range proof and the placement, not different code.
#
#   compare-proved-steps.sh WORKER
set -euo pipefail

worker=$1
symbols=$(nm -S -C "$worker")

# The instructions of the function symbol matching $1, from its address to
# its size's end.
instructions() {
    local address size
    read -r address size _ < <(grep -E "$1" <<<"$symbols" | grep -v -F '.cold' | head -n 1) || true
    [ -n "$size" ] || { echo "compare-proved-steps: $worker holds no $1" >&2; exit 1; }
    objdump -d --no-show-raw-insn --start-address="0x$address" \
        --stop-address="$(printf '0x%x' $((0x$address + 0x$size)))" "$worker" |
        awk '/^[0-9a-f]+ </ { part++; next } part == 1 && NF' |
        sed -E 's/^ *[0-9a-f]+:\t//; s/[0-9a-f]+ <[^>]*>/TARGET/; s/-?0x[0-9a-f]+\(%rip\)/DISP(%rip)/; s/ *#.*//'
}

code=0
for routine in SelectionSort BubbleSort InsertionSort ShellSort QuickSort; do
    proved=$(instructions "stepsProved<pellmore::sort::$routine\(")
    unchecked=$(instructions "uncheckedSteps<${code}ul>")
    if ! diff -u <(echo "$unchecked") <(echo "$proved") >&2; then
        echo "compare-proved-steps: $routine's proved steps differ from its unchecked steps (- unchecked, + proved)" >&2
        exit 1
    fi
    echo "compare-proved-steps: $routine, $(wc -l <<<"$proved") instructions, the same in both"
    code=$((code + 1))
done
