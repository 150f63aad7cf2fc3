// SPDX-License-Identifier: MIT
#include "series/Intervals.h"

#include <algorithm>
#include <cmath>

#include "series/Averages.h"

namespace pellmore::series {

uint64_t SplitMix64::next() {
    // Only this addition changes the state, wrapping modulo 2^64; the steps below scramble a copy.
    // Changing any constant or shift changes every interval computed from a given seed.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

size_t SplitMix64::below(size_t n) {
    __extension__ using Wide = unsigned __int128;
    // The high 64 bits of the 128-bit product are next() * n / 2^64 rounded down, which is always
    // below n for n > 0: a draw of 2^63 with n = 10 gives 5. A 64-bit product would lose those
    // bits.
    return static_cast<size_t>((static_cast<Wide>(next()) * n) >> 64);
}

std::optional<Interval> medianInterval(const std::vector<double>& values, uint64_t seed) {
    const size_t n = values.size();
    if (n < kMinIntervalSamples)
        return std::nullopt;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());

    // A draw's median only depends on how often it took each sorted value,
    // so a draw is a tally, read off at the middle positions.
    SplitMix64 generator(seed);
    std::vector<size_t> tally(n);
    std::vector<double> medians(kBootstrapResamples);
    for (double& m : medians) {
        std::fill(tally.begin(), tally.end(), 0);
        for (size_t i = 0; i < n; ++i)
            ++tally[generator.below(n)];
        // Zero-based middle positions of the n draws: 2 and 3 for n = 6, both 3 for n = 7, so one
        // formula serves even and odd counts.
        const size_t lowMiddle = (n - 1) / 2, highMiddle = n / 2;
        double atLow = 0, atHigh = 0;
        // seen is the number of draws that took a value before sorted[j]. With n = 6 and tallies
        // 2, 0, 1, 3, 0, 0, position 2 falls on sorted[2] and position 3 on sorted[3]. The tallies
        // add up to n, which is above highMiddle, so the loop stops before j can leave the list.
        for (size_t j = 0, seen = 0; seen <= highMiddle; ++j) {
            if (seen <= lowMiddle && lowMiddle < seen + tally[j])
                atLow = sorted[j];
            if (highMiddle < seen + tally[j])
                atHigh = sorted[j];
            seen += tally[j];
        }
        m = (atLow + atHigh) / 2;
    }
    std::sort(medians.begin(), medians.end());
    // With 10,000 medians the tail is 250, so the ends are the sorted medians at 250 and 9749,
    // with 250 left out on either side.
    const size_t tail = kBootstrapResamples / 40;  // 2.5 %
    return Interval{medians[tail], medians[kBootstrapResamples - 1 - tail]};
}

double halfWidthPercent(double median, const Interval& interval) {
    return median > 0 ? (interval.high - interval.low) / 2 / median * 100 : 0;
}

PairedRatio pairedRatio(const std::vector<double>& a, const std::vector<double>& b, uint64_t seed) {
    const size_t rounds = std::min(a.size(), b.size());
    std::vector<double> ratios;
    ratios.reserve(rounds);
    // Rounds beyond the shorter list are dropped. With fewer than kMinIntervalSamples rounds the
    // result still has a median but no interval.
    for (size_t i = 0; i < rounds; ++i)
        ratios.push_back(a[i] / b[i]);
    return {median(ratios), medianInterval(ratios, seed), rounds};
}

size_t tukeyOutliers(const std::vector<double>& values) {
    const double q1 = quantile(values, 0.25), q3 = quantile(values, 0.75);
    // For 1, 2, 3, 4, 100 the quartiles are 2 and 4, the reach is 3 and the fences are -1 and 7,
    // so one value is outside. A value exactly on a fence is not counted.
    const double reach = 1.5 * (q3 - q1);
    return static_cast<size_t>(
        std::count_if(values.begin(), values.end(), [&](double v) { return v < q1 - reach || v > q3 + reach; }));
}

}  // namespace pellmore::series
