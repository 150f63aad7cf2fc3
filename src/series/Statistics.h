// SPDX-License-Identifier: MIT
// Statistics over the seconds of a row's runs: the figures of a row, the
// rule that calls a row unsteady and the growth fit of time against N.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "series/Averages.h"
#include "series/Intervals.h"

namespace pellmore::series {

struct Samples {
    size_t runs = 0;
    double median = 0, mean = 0, stddev = 0, min = 0, max = 0;
    std::optional<Interval> medianCi95;  // none with too few runs
    size_t outliers = 0;                 // runs outside Tukey's fences
};
// Needs at least one value; seed is the interval's bootstrap's.
Samples summarize(const std::vector<double>& values, uint64_t seed = kBootstrapSeed);

// A row is unsteady when its median's 95 % interval reaches more than 5 %
// either side of it: the interval's half-width and what may have caused
// it ("interval ±7.3 %, 3 of 20 runs outliers"), or nothing.
// A row with too few runs for an interval is not called unsteady.
inline constexpr double kUnsteadyPercent = 5;
std::optional<std::string> unsteadyReason(const Samples& s);

// Times below ten readings of the clock are mostly fixed costs (the call,
// the clock), whatever N is, so growth is fitted only over times above it.
inline constexpr double kClockFloorReadings = 10;
inline bool aboveClockFloor(double seconds, double clockOverhead) {
    return seconds >= kClockFloorReadings * clockOverhead;
}

// Least squares of log t against log N: t ~ c * N^exponent. rms is the
// root mean square of the residuals, in natural log units. Needs at least
// two distinct N and positive times; nullopt otherwise.
struct GrowthFit {
    double exponent = 0;
    double logFactor = 0;  // log c
    double rms = 0;
    size_t points = 0;
};
std::optional<GrowthFit> fitGrowth(const std::vector<std::pair<double, double>>& nAndSeconds);

}  // namespace pellmore::series
