#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that the hooks by which pellmore-watch watches the sort routines
# compile to nothing: the machine code of a build's routines as the program
# ships them equals that of the same source compiled with the hooks taken
# out by the preprocessor (PELLMORE_WITHOUT_MARKS), function by function,
# byte for byte, with the same relocations. Addresses are left out: only
# the functions' bodies count.
#
#   compare-routines.sh SHIPPED.o UNMARKED.o
set -euo pipefail

shipped=$1 unmarked=$2
dump() { objdump -d -r -w --no-addresses "$1" | tail -n +4; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dump "$shipped" >"$work/shipped"
dump "$unmarked" >"$work/unmarked"

for routine in SelectionSort BubbleSort InsertionSort ShellSort QuickSort; do
    grep -q "^<_ZN8pellmore4sort${#routine}${routine}E" "$work/shipped" ||
        { echo "compare-routines: $shipped holds no $routine" >&2; exit 1; }
done
if ! diff -u "$work/unmarked" "$work/shipped" >"$work/diff"; then
    head -n 80 "$work/diff" >&2
    echo "compare-routines: the hooks change the machine code of $shipped (- without them, + as shipped)" >&2
    exit 1
fi
echo "compare-routines: $(grep -c '^<' "$work/shipped") functions of $(basename "$shipped") identical with and without the hooks"
