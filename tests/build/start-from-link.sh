#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts PROGRAM by its link in PREFIX/bin on the X display it is given (the
# test runs it through tests/wm/run-under-x.sh, with no window manager) and checks
# that it found its data file in its own folder: a good load shows the main
# window (a normal window) first, a failed one the loader's message box (a
# dialog). The window's WM_CLASS must be the StartupWMClass of the program's
# desktop entry, or a dock cannot tie the window to its launcher. Then does
# the same in a copy of the tree without the data file, to see the failure
# as a dialog.
#
#   start-from-link.sh PREFIX PROGRAM
set -euo pipefail

prefix=$1 program=$2
for tool in xdotool xprop; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/setup-deps test)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM

entry="$prefix/share/applications/org.pellmore.$program.desktop"
wmClass=$(sed -n 's/^StartupWMClass=//p' "$entry")

# firstWindowType: starts the program by its link, waits for its first
# window, prints that window's type, and ends the program.
firstWindowType() {
    local pid window="" type class
    PATH="$prefix/bin:$PATH" "$program" &
    pid=$!
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        kill "$pid" 2>/dev/null || true
        echo "$program showed no window on $DISPLAY within 10 s" >&2
        return 1
    fi
    type=$(xprop -id "$window" _NET_WM_WINDOW_TYPE)
    class=$(xprop -id "$window" WM_CLASS)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$class" != "WM_CLASS(STRING) = \"$wmClass\", \"$wmClass\"" ]; then
        echo "$program's window has $class; its desktop entry says StartupWMClass=$wmClass" >&2
        return 1
    fi
    echo "$type"
}

type=$(firstWindowType)
if [[ "$type" != *_NET_WM_WINDOW_TYPE_NORMAL* ]]; then
    echo "bin/$program did not open its main window first ($type): it did not load its data file" >&2
    exit 1
fi

# The same link and program in a tree of their own without the data file.
bare="$work/bare"
mkdir -p "$bare/bin" "$bare/lib/pellmore" "$bare/share"
cp -a "$prefix/bin/$program" "$bare/bin/"
cp -a "$prefix/lib/pellmore/$program" "$bare/lib/pellmore/"
cp -a "$prefix/share/applications" "$bare/share/"
prefix=$bare
type=$(firstWindowType)
if [[ "$type" != *_NET_WM_WINDOW_TYPE_DIALOG* ]]; then
    echo "without its data file bin/$program showed no message box first ($type)" >&2
    exit 1
fi
echo "bin/$program loaded its data file; WM_CLASS $wmClass"
