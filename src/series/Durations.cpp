// SPDX-License-Identifier: MIT
// A duration as a person reads it.
#include "series/Durations.h"

#include "series/NumberText.h"

namespace pellmore::series {

std::string roughDuration(double seconds) {
    // Each limit lies at 1.5 of the next unit: 45 s reads "45 s", 90 s "1.5 min" and 5400 s "1.5
    // h".
    if (seconds < 90)
        return (seconds < 10 ? significantDigits(seconds, 2) : fixedDecimals(seconds, 0)) + " s";
    if (seconds < 5400)
        return fixedDecimals(seconds / 60, 1) + " min";
    return fixedDecimals(seconds / 3600, 1) + " h";
}

}  // namespace pellmore::series
