#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run-under-x.sh WIDTHxHEIGHT openbox|none PROGRAM [ARGS...]
# Starts Xvfb with one screen of that size on a free display, then openbox
# unless "none" is asked for, runs the program against that display, and
# stops both. Exits 77 (a skip) when Xvfb or openbox is not installed.
set -uo pipefail

size=$1 wm=$2
shift 2

for tool in Xvfb xwininfo $([ "$wm" = none ] || echo openbox xprop); do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup-deps installs it)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
xvfb=0 wmpid=0
cleanup() {
    [ "$wmpid" -ne 0 ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    [ "$xvfb" -ne 0 ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number. Without -noreset
# the server resets whenever its last client leaves, and a program that
# connects during the reset is refused.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
if ! [ -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

if [ "$wm" != none ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wmpid=$!
    # The window manager is ready once it has announced itself on the root
    # and listed what it supports there; a program that starts earlier takes
    # it for one without frame extents.
    ready() {
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
            xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_FRAME_EXTENTS
    }
    for _ in $(seq 100); do
        ready && break
        sleep 0.1
    done
    if ! ready; then
        echo "openbox did not start:" >&2
        cat "$work/openbox.log" >&2
        exit 1
    fi
fi

PELLMORE_WM=$wm "$@"
