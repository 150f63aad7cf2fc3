// SPDX-License-Identifier: MIT
#include "series/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pellmore::series {

std::string shortestNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string humanSeconds(double seconds, double scale) {
    const double magnitude = std::fabs(scale);
    const char* unit = "s";
    double shown = seconds;
    if (magnitude != 0 && magnitude < 1e-3) {
        unit = "µs";
        shown = seconds * 1e6;
    } else if (magnitude != 0 && magnitude < 1) {
        unit = "ms";
        shown = seconds * 1e3;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4g %s", shown, unit);
    return buffer;
}

std::string humanSeconds(double seconds) { return humanSeconds(seconds, seconds); }

std::string groupedDigits(uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace pellmore::series
