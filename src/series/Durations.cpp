// SPDX-License-Identifier: MIT
#include "series/Durations.h"

#include <cstdio>

namespace pellmore::series {

namespace {

std::string fixed(double value, const char* pattern) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

std::string roughDuration(double seconds) {
    if (seconds < 90)
        return fixed(seconds, seconds < 10 ? "%.2g s" : "%.0f s");
    if (seconds < 5400)
        return fixed(seconds / 60, "%.1f min");
    return fixed(seconds / 3600, "%.1f h");
}

}  // namespace pellmore::series
