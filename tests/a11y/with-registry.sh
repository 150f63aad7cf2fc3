#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# with-registry.sh PROGRAM [ARGS...]
# Run inside a session bus of its own (dbus-run-session) and an X server:
# starts the accessibility bus and its registry, runs the program with Qt's
# accessibility bridge on, and stops both. Exits 77 (a skip) when
# at-spi2-core is not installed.
set -uo pipefail

libexec=/usr/libexec
for tool in "$libexec/at-spi-bus-launcher" "$libexec/at-spi2-registryd"; do
    if ! [ -x "$tool" ]; then
        echo "SKIP: $tool is not installed (scripts/setup-deps installs at-spi2-core)" >&2
        exit 77
    fi
done

work=$(mktemp -d)
launcher=0 registry=0
cleanup() {
    [ "$registry" -ne 0 ] && kill "$registry" 2>/dev/null && wait "$registry" 2>/dev/null
    [ "$launcher" -ne 0 ] && kill "$launcher" 2>/dev/null && wait "$launcher" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work"
"$libexec/at-spi-bus-launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
launcher=$!
# The registry registers its name once the accessibility bus is up; the
# program's bridge asks for that bus on the session bus.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
"$libexec/at-spi2-registryd" --use-gnome-session=false >"$work/registry.log" 2>&1 &
registry=$!

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
