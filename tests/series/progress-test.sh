#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The progress line as a terminal shows it, on an 80-column tmux terminal:
# cut to the width, so that clearing it leaves no stale lines behind the
# rows; moving, once a second, through a call of some seconds; and on a
# dumb terminal, no escape sequences at all.
#
#   progress-test.sh TOOL
set -u
tool=$1
scratch=$(mktemp -d)
server=pellmore-progress-$$
trap 'tmux -L "$server" kill-server 2>/dev/null; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for ((i = 0; i < 3000; i++)); do echo $(((i * 7919) % 3001 - 1500)); done >"$scratch/values.dat"
# Long progress lines ("rows 25-30 of 30, round 2 of 2: small insertion
# descending N = 2,700, 0.4 s elapsed"), one before each run.
series=(--data "$scratch/values.dat" -n 100..3000x3 -s insertion,quick -b all -o descending -r 2 -w 0)
rows=$((1 + 5 * 2 * 3))

# onTerminal TERM: runs the series with stderr on a fresh 80 x 24 terminal
# and prints what the terminal shows once it has ended.
onTerminal() {
    local term=$1
    rm -f "$scratch/done"
    tmux -L "$server" new-session -d -x 80 -y 24 \
        "TERM=$term $(printf '%q ' "$tool" "${series[@]}") >$scratch/rows.csv; echo \$? >$scratch/done; sleep 600"
    local tries=0
    while [[ ! -s $scratch/done ]] && ((tries++ < 1200)); do sleep 0.1; done
    tmux -L "$server" capture-pane -p -S -  # the scrolled-off lines too
    tmux -L "$server" kill-server
}

for term in xterm-256color dumb; do
    shown=$(onTerminal "$term")
    [[ $(cat "$scratch/done" 2>/dev/null) == 0 ]] || fail "TERM=$term: the series did not end well"
    [[ $(wc -l <"$scratch/rows.csv") -eq $rows ]] || fail "TERM=$term: $(wc -l <"$scratch/rows.csv") lines of rows, not $rows"
    # The summary stays (on stderr beside CSV rows); no piece of a progress line may.
    stale=$(grep -cE 'round [0-9]+ of (up to )?[0-9]+|elapsed$' <<<"$shown")
    ((stale == 0)) || fail "TERM=$term: $stale stale lines left on the terminal:"$'\n'"$shown"
done

# One call of some seconds (unoptimised Bubble sort on 60,000 values): the
# line shows the call's own time, redrawn once a second.
for ((i = 0; i < 60000; i++)); do echo $(((i * 7919) % 60013 - 30000)); done >"$scratch/long.dat"
rm -f "$scratch/done"
start=$SECONDS
tmux -L "$server" new-session -d -x 80 -y 24 \
    "$(printf '%q ' "$tool" --data "$scratch/long.dat" -s bubble -b none -n 60000 -r 1 -w 0) >/dev/null; echo \$? >$scratch/done; sleep 600"
declare -A seen=()
tries=0
while [[ ! -s $scratch/done ]] && ((tries++ < 1200)); do
    line=$(tmux -L "$server" capture-pane -p | grep -E 'round 1 of 1' | tail -n 1)
    [[ -n $line ]] && seen["$line"]=1
    sleep 0.25
done
lasted=$((SECONDS - start))
tmux -L "$server" kill-server
[[ $(cat "$scratch/done" 2>/dev/null) == 0 ]] || fail "the long call did not end well"
# A busy machine may starve a redraw or a look now and then: half the
# seconds, and two at least, must each have shown their own call time.
if ((lasted >= 3)); then
    calls=$(printf '%s\n' "${!seen[@]}" | grep -oE 'this call [0-9]+ s' | sort -u | wc -l)
    want=$(((lasted - 1) / 2 > 2 ? (lasted - 1) / 2 : 2))
    ((calls >= want)) || fail "the call's time showed $calls values in a call of about $lasted s: ${!seen[*]}"
else
    echo "progress: the long call took only $lasted s here; its redraws are not looked at"
fi

# Every byte the tool sends to a dumb terminal, through a pty of script's.
TERM=dumb script -qec "$(printf '%q ' "$tool" "${series[@]}") >/dev/null" "$scratch/typescript" >/dev/null
grep -q $'\033' "$scratch/typescript" && fail "TERM=dumb: escape sequences sent"
grep -q $'\r' "$scratch/typescript" || fail "TERM=dumb: no progress line drawn"

((failures == 0)) && echo "progress: all cases pass"
exit $((failures > 0))
