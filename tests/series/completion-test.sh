#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash completion of pellmore-series as a shell loads it: it registers
# itself for the tool, a completion call offers the options and names a user
# expects, and what it offers is what the tool itself takes: every option of
# the tool's help and no other, and every name the tool lists when it refuses
# one.
#
#   completion-test.sh COMPLETION_SCRIPT TOOL
set -u
script=$1 tool=$2
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# shellcheck source=/dev/null
source "$script"
registered=$(complete -p pellmore-series 2>&1)
[[ $registered == "complete -F _pellmore_series pellmore-series" ]] || fail "complete -p says: $registered"

# offers WORD...: what completing the last word offers, sorted, on one line.
# The words are as bash splits a line, "=" a word of its own.
offers() {
    local COMP_WORDS=("$@") COMP_CWORD=$(($# - 1)) COMPREPLY=()
    _pellmore_series pellmore-series "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

# expect OFFERS WORD...: completing the words offers exactly OFFERS.
expect() {
    local want=$1 got
    shift
    got=$(offers "$@")
    [[ $got == "$want" ]] || fail "completing '$*' offers '$got', not '$want'"
}

sorts="all bubble insertion quick selection shell std"
expect "--sort=" pellmore-series --so
expect "--plot-size= --plot=" pellmore-series --plot
expect "--count= --counts" pellmore-series --count
expect "$sorts" pellmore-series --sort =
expect "$sorts" pellmore-series --sort=
expect "bubble" pellmore-series -s bu
expect "quick,selection quick,shell quick,std" pellmore-series --sort = quick,s
expect "descending" pellmore-series -o de
expect "ascending,descending" pellmore-series --order = ascending,desc
expect "all fast none small" pellmore-series -b ""
expect "small,fast" pellmore-series --build = small,f
expect "csv json markdown table" pellmore-series --format ""
expect "json" pellmore-series -f j
expect "all checked per-access unchecked" pellmore-series --variant ""
expect "checked,per-access" pellmore-series --variant = checked,p
expect "" pellmore-series --count ""
expect "" pellmore-series -n 1
expect "" pellmore-series --counts ""

# Files for --data and --plot, names with blanks kept whole.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/values one.dat" "$scratch/values two.dat" "$scratch/other"
expect "$scratch/values one.dat $scratch/values two.dat" pellmore-series -d "$scratch/val"
expect "$scratch/other" pellmore-series --plot = "$scratch/o"
# --compare's two saved runs, however the first is written; no file after them.
for first in "--compare $scratch/other" "--compare = $scratch/other"; do
    # shellcheck disable=SC2086
    expect "$scratch/values one.dat $scratch/values two.dat" pellmore-series $first "$scratch/val"
done
expect "$scratch/other" pellmore-series --compare "$scratch/o"
expect "" pellmore-series --compare "$scratch/other" "$scratch/other" "$scratch/val"

# The options offered are those of the tool's help, long and short.
offeredLong=$(offers pellmore-series -- | tr ' ' '\n' | sed 's/=$//' | LC_ALL=C sort | paste -sd' ')
helpLong=$("$tool" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z-]+' | grep -oE -- '--[a-z-]+' | LC_ALL=C sort | paste -sd' ')
[[ -n $helpLong && $offeredLong == "$helpLong" ]] || fail "long options offered: '$offeredLong'; in the help: '$helpLong'"
offeredShort=$(offers pellmore-series - | tr ' ' '\n' | grep -vE -- '^--' | LC_ALL=C sort | paste -sd' ')
helpShort=$("$tool" --help | grep -oE '^ +-[a-zA-Z],' | grep -oE -- '-[a-zA-Z]' | LC_ALL=C sort | paste -sd' ')
[[ -n $helpShort && $offeredShort == "$helpShort" ]] || fail "short options offered: '$offeredShort'; in the help: '$helpShort'"

# The names offered are those the tool lists when it refuses a name, and the
# tool takes each of them.
for option in sort order build variant format; do
    refusal=$("$tool" "--$option=?" 2>&1 >/dev/null | head -n 1)
    listed=$(sed -E 's/.*choose from ([a-z, -]+).*/\1/' <<<"$refusal" | tr -d ',' | tr ' ' '\n' | LC_ALL=C sort | paste -sd' ')
    offered=$(offers pellmore-series "--$option" "")
    [[ -n $offered && $offered == "$listed" ]] || fail "--$option offers '$offered'; the tool lists '$listed' ($refusal)"
    for name in $offered; do
        "$tool" "--$option=$name" --help >/dev/null 2>&1 || fail "the tool refuses --$option=$name"
    done
done

((failures == 0)) && echo "completion: all cases pass"
exit $((failures > 0))
