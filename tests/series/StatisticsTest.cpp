// SPDX-License-Identifier: MIT
// The statistics of a row and the growth fit.
#include <gtest/gtest.h>

#include <cmath>

#include "series/Statistics.h"

namespace pellmore::series {
namespace {

TEST(SeriesStatistics, SummaryOfSamples) {
    const Samples odd = summarize({3, 1, 2});
    EXPECT_EQ(odd.runs, 3u);
    EXPECT_DOUBLE_EQ(odd.median, 2);
    EXPECT_DOUBLE_EQ(odd.mean, 2);
    EXPECT_DOUBLE_EQ(odd.stddev, 1);  // sample deviation, n - 1
    EXPECT_DOUBLE_EQ(odd.min, 1);
    EXPECT_DOUBLE_EQ(odd.max, 3);
    EXPECT_DOUBLE_EQ(summarize({4, 1, 3, 2}).median, 2.5);
    const Samples one = summarize({0.5});
    EXPECT_DOUBLE_EQ(one.median, 0.5);
    EXPECT_DOUBLE_EQ(one.stddev, 0);
}

TEST(SeriesStatistics, DisturbedWhenTheSlowestRunIsFarAboveTheMedian) {
    EXPECT_FALSE(looksDisturbed(summarize({1.0, 1.0, 1.5})));  // exactly 1.5 is not above
    EXPECT_TRUE(looksDisturbed(summarize({1.0, 1.0, 1.51})));
    EXPECT_FALSE(looksDisturbed(summarize({1.0})));
}

TEST(SeriesStatistics, RatioCarriesBothRelativeDeviations) {
    Samples a{3, 2.0, 2.0, 0.06, 1.9, 2.1};  // 3 %
    Samples b{3, 1.0, 1.0, 0.04, 0.9, 1.1};  // 4 %
    const Ratio r = ratioOf(a, b);
    EXPECT_DOUBLE_EQ(r.value, 2.0);
    EXPECT_NEAR(r.uncertainty, 2.0 * 0.05, 1e-12);
}

TEST(SeriesStatistics, GrowthFitFindsTheExponent) {
    const auto quadratic = fitGrowth({{1e3, 2e-3}, {1e4, 2e-1}, {1e5, 2e1}});
    ASSERT_TRUE(quadratic);
    EXPECT_NEAR(quadratic->exponent, 2.0, 1e-9);
    EXPECT_NEAR(quadratic->rms, 0.0, 1e-9);
    EXPECT_NEAR(std::exp(quadratic->logFactor), 2e-9, 1e-15);

    const auto noisy = fitGrowth({{10, 1}, {100, 12}, {1000, 95}});
    ASSERT_TRUE(noisy);
    EXPECT_NEAR(noisy->exponent, 0.989, 0.001);
    EXPECT_GT(noisy->rms, 0.01);

    EXPECT_FALSE(fitGrowth({{10, 1}, {10, 2}}));   // one N only
    EXPECT_FALSE(fitGrowth({{10, 1}, {100, 0}}));  // a time of 0 has no logarithm
    EXPECT_FALSE(fitGrowth({}));
}

}  // namespace
}  // namespace pellmore::series
