#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts pellmore-watch as its installed desktop entry says (its Exec line,
# with PREFIX/bin on the PATH as a desktop's would be) on the X display it
# is given (the test runs it through run-under-x.sh with openbox), and checks
# that its window maps, then plays the Quicksort of 20 shuffled values it starts with
# to its end from the keyboard: the speed slider (Alt+D) up to a million
# steps a second, then Space. The window's title tells when it is finished.
#
#   watch-from-entry.sh PREFIX
set -euo pipefail

prefix=$1
for tool in xdotool xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup-deps test)" >&2; exit 1; }
done
unset QT_QPA_PLATFORM
entry="$prefix/share/applications/org.pellmore.PellmoreWatch.desktop"
grep -qx 'Categories=Education;ComputerScience;' "$entry" || { echo "$entry is not under Education" >&2; exit 1; }
# The Exec line without field codes, split as the desktop would split it.
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$entry" | sed -E 's/ ?%[fFuUdDnNickvm]//g')"

PATH="$prefix/bin:$PATH" "${command[@]}" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# waitFor SECONDS COMMAND...: polls until the command succeeds.
waitFor() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
window=""
findWindow() { window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1) && [ -n "$window" ]; }
titled() { [[ "$(xdotool getwindowname "$window")" == $1 ]]; }

waitFor 20 findWindow || { echo "pellmore-watch showed no window on $DISPLAY" >&2; exit 1; }
xwininfo -id "$window" | grep -q 'Map State: IsViewable' || { echo "its window is not mapped" >&2; exit 1; }
waitFor 10 titled 'Quicksort, 20 values, shuffled – Pellmore Watch' ||
    { echo "the window starts as '$(xdotool getwindowname "$window")', not a Quicksort of 20 shuffled values" >&2; exit 1; }

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+d
xdotool key Prior Prior Prior Prior Prior Prior
xdotool key space
waitFor 30 titled 'Quicksort, 20 values, shuffled, finished – Pellmore Watch' ||
    { echo "the Quicksort did not finish: the title is '$(xdotool getwindowname "$window")'" >&2; exit 1; }
echo "pellmore-watch played a Quicksort of 20 shuffled values to its end"
