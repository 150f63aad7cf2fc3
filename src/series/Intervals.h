// SPDX-License-Identifier: MIT
// How sure a row's figures are: a 95 % interval for a median by the
// percentile bootstrap, the paired ratio of two rows timed in the same
// rounds, and outliers by Tukey's fences.
//
// The bootstrap draws the samples again with replacement, 10,000 times, and
// takes the 2.5 % and 97.5 % points of the medians of those draws. Its
// generator is seeded, so the same samples always give the same interval.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pellmore::series {

inline constexpr int kBootstrapResamples = 10000;
inline constexpr uint64_t kBootstrapSeed = 1;
// The fewest values that give a median a 95 % interval: with five, all of
// them fall on one side of the true median one time in sixteen, so no
// interval drawn from them can be right 95 % of the time.
inline constexpr size_t kMinIntervalSamples = 6;

struct Interval {
    double low = 0, high = 0;
    bool operator==(const Interval&) const = default;
};

// A fast generator with a fixed sequence on every platform (splitmix64), and
// an index below n drawn from it by multiply and shift.
class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : state_(seed) {}
    uint64_t next();
    size_t below(size_t n);

private:
    uint64_t state_;
};

// The 95 % interval of the median of values; nullopt when there are fewer
// than kMinIntervalSamples of them.
std::optional<Interval> medianInterval(const std::vector<double>& values, uint64_t seed = kBootstrapSeed);

// Half the interval's width as a percentage of the median, e.g. 2.5 for
// an interval of 0.975 to 1.025 around 1.
double halfWidthPercent(double median, const Interval& interval);

// a over b when both were timed in the same rounds: the median of the
// per-round ratios a[i] / b[i], and its interval over the rounds.
struct PairedRatio {
    double median = 0;
    std::optional<Interval> ci95;
    size_t rounds = 0;
};
// a and b hold one value per round, the same rounds in the same order.
PairedRatio pairedRatio(const std::vector<double>& a, const std::vector<double>& b, uint64_t seed = kBootstrapSeed);

// Values outside Tukey's fences, 1.5 interquartile ranges beyond the first
// and third quartiles (quartiles interpolated between the sorted values).
size_t tukeyOutliers(const std::vector<double>& values);

}  // namespace pellmore::series
