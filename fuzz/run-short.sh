#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets (the fuzz preset: clang, ASan + UBSan) and
# runs each one briefly from its seed corpus. Exits non-zero when a target
# crashes, leaks or fails one of its own checks. The corpora in the repo are
# copied to a temporary folder first, so a run leaves the tree as it was.
#
#   fuzz/run-short.sh [seconds per target, default 25]
#
# Environment: PELLMORE_FUZZ_BUILD_DIR overrides the build folder (default
# build/fuzz, the preset's).
#
# A longer local run of one target, keeping what it finds, with all cores:
#
#   cmake --preset fuzz && cmake --build --preset fuzz
#   mkdir -p /tmp/corpus && cp fuzz/corpus/fuzz_sort/* /tmp/corpus/
#   build/fuzz/fuzz/fuzz_sort -max_total_time=3600 -rss_limit_mb=2048 \
#       -jobs=$(nproc) -workers=$(nproc) -artifact_prefix=/tmp/ /tmp/corpus
#
# A crash leaves its input as /tmp/crash-<hash>; run the target on that file
# alone to see the report again, and add a minimised copy
# (-minimize_crash=1 -runs=10000 <file>) to the seed corpus once it is fixed.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-25}
targets=(fuzz_field_reader fuzz_loader fuzz_validation fuzz_sort)

if [ -n "${PELLMORE_FUZZ_BUILD_DIR:-}" ]; then
    build=$PELLMORE_FUZZ_BUILD_DIR
    (cd "$root" && cmake --preset fuzz -B "$build" >/dev/null && cmake --build "$build" >/dev/null)
else
    build=$root/build/fuzz
    (cd "$root" && cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The targets run side by side, each on its own core.
pids=()
for target in "${targets[@]}"; do
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    cp "$root/fuzz/corpus/$target/"* "$work/$target/corpus/"
    "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/artifacts/" "$work/$target/corpus" >"$work/$target/log" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target/log")
        echo "$target: ${runs:-?} runs, no failure"
    else
        failed=1
        echo "$target: FAILED" >&2
        tail -n 40 "$work/$target/log" >&2
        for crash in "$work/$target/artifacts/"*; do
            [ -e "$crash" ] && cp "$crash" "$root/build/" && echo "input kept as build/$(basename "$crash")" >&2
        done
    fi
done
exit $failed
