// SPDX-License-Identifier: MIT
#include "series/NumberText.h"

#include <charconv>
#include <cmath>

namespace pellmore::series {

std::string shortestNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

namespace {

struct Unit {
    const char* name;
    double perSecond;
};

// The unit a person reads seconds of that size in.
Unit unitFor(double scale) {
    // The size alone chooses the unit, so a negative difference gets the same one as its positive.
    const double magnitude = std::fabs(scale);
    // Zero is kept out of the small units and ends as plain "s".
    if (magnitude != 0 && magnitude < 1e-6)
        return {"ns", 1e9};
    if (magnitude != 0 && magnitude < 1e-3)
        return {"µs", 1e6};
    if (magnitude != 0 && magnitude < 1)
        return {"ms", 1e3};
    return {"s", 1};
}

std::string formatted(double value, std::chars_format format, int precision) {
    // The largest double has 309 digits before the point; the rest is for a sign, the point and
    // the decimals.
    char buffer[400];  // room for any double in fixed notation
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision).ptr;
    return std::string(buffer, end);
}

}  // namespace

std::string fixedDecimals(double value, int decimals) { return formatted(value, std::chars_format::fixed, decimals); }

std::string decimalsAbove(double value, double bound) {
    int decimals = 2;
    // Tests the value as rounded, not the value itself: 2.0001 against 2 still reads 2.000 at
    // three decimals and passes at four. The limit of 9 ends the loop when the value never reads
    // above bound.
    while (decimals < 9 && !(std::round(value * std::pow(10, decimals)) / std::pow(10, decimals) > bound))
        ++decimals;
    return fixedDecimals(value, decimals);
}

std::string significantDigits(double value, int digits) {
    // Whole numbers of more digits than asked stay whole ("12346", not
    // "1.235e+04"): a person reads the plot's decades and long runs so.
    if (std::isfinite(value) && std::fabs(value) >= std::pow(10.0, digits))
        return fixedDecimals(value, 0);
    return formatted(value, std::chars_format::general, digits);
}

std::string plusMinusPercent(double percent) { return "±" + fixedDecimals(percent, 1) + " %"; }

std::string humanSecondsNumber(double seconds, double scale) {
    // The unit comes from scale, not from seconds: 0.00005 with a scale of 0.003 is written in ms,
    // as 0.05.
    return significantDigits(seconds * unitFor(scale).perSecond, 4);
}

std::string humanSeconds(double seconds, double scale) {
    return humanSecondsNumber(seconds, scale) + " " + unitFor(scale).name;
}

std::string humanSeconds(double seconds) { return humanSeconds(seconds, seconds); }

}  // namespace pellmore::series
