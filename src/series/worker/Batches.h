// SPDX-License-Identifier: MIT
// Timing short calls in batches. One reading of the clock costs tens of
// nanoseconds, as long as sorting a few values, so a single short call
// between two readings measures the clock. A batch times K calls in one
// interval instead, each on its own input prepared beforehand, outside the
// interval; K is found per row so that the interval is at least about
// 1,000 clock readings long (with --repeat auto, at least 2 ms), and the
// time of one call is the interval over K.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace pellmore::series {

// The prepared inputs of one batch hold at most this much: 4 MiB, about a
// thousand one-value arrays' worth of heap for each microsecond of target.
inline constexpr size_t kBatchBytes = size_t{4} << 20;
// What one prepared array of n values costs in memory: its values with
// index 0, the array itself and the heap's bookkeeping.
inline constexpr size_t kArrayOverheadBytes = 48;
// A batch's interval should span this many readings of the clock.
inline constexpr double kReadingsPerInterval = 1000;
// With --repeat auto a batch also lasts at least this long. A short call's
// time varies from one fresh input to the next by a few per cent (an
// Insertion sort of 1,000 random values by the spread of its inversions,
// about 2 %), so with one call a sample a row needed up to 100 rounds to
// know its median within 1 %; a batch of 2 ms averages tens of inputs, and
// as they are all fresh, none is learnt.
inline constexpr double kRepeatAutoBatchSeconds = 0.002;

// The seconds a row's batch should last, from the clock's cost of a reading
// and its resolution.
inline double batchTarget(double clockOverhead, double clockResolution, bool repeatAuto) {
    const double clock = kReadingsPerInterval * std::max(clockOverhead, clockResolution);
    return repeatAuto ? std::max(clock, kRepeatAutoBatchSeconds) : clock;
}

// The largest K whose inputs fit in kBatchBytes; at least 1.
inline int32_t largestBatch(int32_t n) {
    const size_t perArray = (static_cast<size_t>(n) + 1) * sizeof(int32_t) + kArrayOverheadBytes;
    return static_cast<int32_t>(std::clamp<size_t>(kBatchBytes / perArray, 1, INT32_MAX));
}

// Prepares k inputs with prepare(i), then times run(i) for each i in one
// interval of now(); the interval's seconds.
template <class Now, class Prepare, class Run>
double timeBatch(Now&& now, int32_t k, Prepare&& prepare, Run&& run) {
    for (int32_t i = 0; i < k; ++i)
        prepare(i);
    const auto t1 = now();
    for (int32_t i = 0; i < k; ++i)
        run(i);
#ifdef PELLMORE_SERIES_SPIN_PERCENT
    // A test build made slower on purpose (PELLMORE_EXTRA_WORKER_FLAGS=
    // -DPELLMORE_SERIES_SPIN_PERCENT=10): it spins that much of the time
    // the calls took, inside the interval, so a comparison must find it.
    const auto worked = now() - t1;
    while (now() - t1 < worked + worked * PELLMORE_SERIES_SPIN_PERCENT / 100) {
    }
#endif
    const auto t2 = now();
    return std::chrono::duration<double>(t2 - t1).count();
}

// The K of a row: the smallest tried whose batch takes target seconds or
// more, from K = 1 up, at most maxK. timeK(k) times one batch of k calls
// and returns its seconds. Each try aims at the target from the last one's
// time per call, and at least doubles K, so a long call costs one try.
struct CalibratedBatch {
    int32_t k = 1;
    double seconds = 0;  // the last batch's interval
};
template <class TimeK>
CalibratedBatch calibrateBatch(TimeK&& timeK, double target, int32_t maxK) {
    CalibratedBatch c{1, timeK(1)};
    while (c.seconds < target && c.k < maxK) {
        const double aimed = c.seconds > 0 ? std::ceil(1.2 * target / c.seconds * c.k) : 16.0 * c.k;
        c.k = static_cast<int32_t>(std::min<double>(maxK, std::max(aimed, 2.0 * c.k)));
        c.seconds = timeK(c.k);
    }
    return c;
}

}  // namespace pellmore::series
