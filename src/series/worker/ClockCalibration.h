// SPDX-License-Identifier: MIT
// What the timing clock can tell apart and what reading it costs, measured
// on the clock itself, so that the series can state both and size its
// batches by them.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace pellmore::series {

struct ClockCalibration {
    double resolution = 0;  // the smallest step seen between two readings, in seconds
    double overhead = 0;    // the cost of one reading, in seconds
};

inline constexpr int kClockTrials = 21;
inline constexpr int kReadingsPerTrial = 1000;

// Resolution: the smallest non-zero difference of two consecutive distinct
// readings over the trials. Overhead: the median over the trials of the time
// of kReadingsPerTrial readings in a row, divided by their number.
template <class Now>
ClockCalibration calibrateClock(Now&& now) {
    using Seconds = std::chrono::duration<double>;
    double resolution = 0;
    std::vector<double> perReading;
    for (int trial = 0; trial < kClockTrials; ++trial) {
        const auto a = now();
        auto b = now();
        while (b == a)
            b = now();
        const double step = Seconds(b - a).count();
        resolution = trial == 0 ? step : std::min(resolution, step);

        const auto first = now();
        auto last = first;
        for (int i = 0; i < kReadingsPerTrial; ++i)
            last = now();
        perReading.push_back(Seconds(last - first).count() / kReadingsPerTrial);
    }
    std::nth_element(perReading.begin(), perReading.begin() + kClockTrials / 2, perReading.end());
    return {resolution, perReading[kClockTrials / 2]};
}

}  // namespace pellmore::series
