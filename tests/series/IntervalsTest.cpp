// SPDX-License-Identifier: MIT
// The median's and the paired ratio's intervals, and Tukey's fences. The
// expected intervals were computed apart from this code, by resampling each
// table row in plain Python with the same generator (and, for the odd
// counts, from the binomial law of a resampled median, which gives the same).
#include <gtest/gtest.h>

#include <cmath>

#include "series/Intervals.h"
#include "series/Statistics.h"

namespace pellmore::series {
namespace {

struct IntervalCase {
    const char* name;
    std::vector<double> values;
    double median;
    Interval ci95;
    size_t outliers;
};

TEST(SeriesIntervals, MedianIntervalsAndOutliersOfFixedSamples) {
    const IntervalCase cases[] = {
        {"six, the fewest", {1, 2, 3, 4, 5, 6}, 3.5, {1.5, 5.5}, 0},
        {"seven with one far out", {10, 12, 11, 13, 9, 30, 11.5}, 11.5, {10, 13}, 1},
        {"nine", {5.0, 5.1, 4.9, 5.3, 5.2, 4.8, 5.05, 9.0, 5.15}, 5.1, {4.9, 5.3}, 1},
        {"twenty",
         {1.00, 1.02, 0.98, 1.05, 0.97, 1.01, 1.03, 0.99, 1.10, 0.96,
          1.04, 1.00, 1.02, 0.95, 1.06, 1.01, 0.99, 1.08, 1.00, 2.50},
         1.01,
         {0.995, 1.035},
         1},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(median(c.values), c.median);
        const auto ci = medianInterval(c.values);
        ASSERT_TRUE(ci);
        EXPECT_NEAR(ci->low, c.ci95.low, 1e-12);
        EXPECT_NEAR(ci->high, c.ci95.high, 1e-12);
        EXPECT_EQ(tukeyOutliers(c.values), c.outliers);
    }
}

TEST(SeriesIntervals, TooFewValuesHaveNoInterval) {
    EXPECT_FALSE(medianInterval({1, 2, 3, 4, 5}));
    EXPECT_FALSE(medianInterval({}));
    const PairedRatio r = pairedRatio({2, 4}, {1, 2});
    EXPECT_DOUBLE_EQ(r.median, 2);
    EXPECT_FALSE(r.ci95);
    EXPECT_EQ(r.rounds, 2u);
}

TEST(SeriesIntervals, PairedRatioIsTheMedianOfPerRoundRatios) {
    const std::vector<double> a{2.0, 4.1, 6.3, 8.0, 10.2, 12.1, 14.0, 15.8};
    const std::vector<double> b{1.0, 2.0, 3.0, 4.1, 5.0, 6.0, 7.1, 8.0};
    const PairedRatio r = pairedRatio(a, b);
    // The medians of a and b differ by a factor 2.0, yet only the rounds'
    // own ratios count: 2.0167 and 2.0 are the middle two.
    EXPECT_NEAR(r.median, (2.0 + 2.0 + 1.0 / 60) / 2, 1e-12);
    ASSERT_TRUE(r.ci95);
    EXPECT_NEAR(r.ci95->low, 14.0 / 7.1, 1e-12);
    EXPECT_NEAR(r.ci95->high, 2.05, 1e-12);
    EXPECT_EQ(r.rounds, 8u);
}

TEST(SeriesIntervals, TheGeneratorHasOneSequenceEverywhere) {
    // splitmix64's published first outputs for seed 0, and the indexes the
    // Python check drew from seed 1: the intervals above hold on any platform.
    SplitMix64 zero(0);
    EXPECT_EQ(zero.next(), 0xE220A8397B1DCDAFu);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4u);
    SplitMix64 one(1);
    std::vector<size_t> drawn;
    for (int i = 0; i < 8; ++i)
        drawn.push_back(one.below(10));
    EXPECT_EQ(drawn, (std::vector<size_t>{5, 7, 9, 4, 4, 7, 8, 5}));
}

TEST(SeriesIntervals, HalfWidthIsAPercentageOfTheMedian) {
    EXPECT_NEAR(halfWidthPercent(1.0, {0.975, 1.025}), 2.5, 1e-12);
    EXPECT_NEAR(halfWidthPercent(2.0, {1.8, 2.0}), 5.0, 1e-12);
    EXPECT_DOUBLE_EQ(halfWidthPercent(0.0, {0.0, 0.0}), 0.0);
}

TEST(SeriesIntervals, QuartilesInterpolateBetweenSortedValues) {
    EXPECT_DOUBLE_EQ(quantile({4, 1, 3, 2}, 0.25), 1.75);
    EXPECT_DOUBLE_EQ(quantile({4, 1, 3, 2}, 0.75), 3.25);
    EXPECT_DOUBLE_EQ(quantile({5}, 0.25), 5);
    EXPECT_EQ(tukeyOutliers({1, 1, 1, 1}), 0u);  // no spread: nothing is out
    EXPECT_EQ(tukeyOutliers({1, 2, 3, 4, 100, -100}), 2u);
}

}  // namespace
}  // namespace pellmore::series
