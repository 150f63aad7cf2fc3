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
    EXPECT_FALSE(odd.medianCi95);
    const Samples one = summarize({0.5});
    EXPECT_DOUBLE_EQ(one.median, 0.5);
    EXPECT_DOUBLE_EQ(one.stddev, 0);
    const Samples six = summarize({1, 2, 3, 4, 5, 60});
    EXPECT_EQ(six.medianCi95, medianInterval({1, 2, 3, 4, 5, 60}));
    EXPECT_EQ(six.outliers, 1u);
}

TEST(SeriesStatistics, ARowIsUnsteadyWhenItsMedianIsUnsure) {
    // Half the runs slowed down: the median is no longer sure within 5 %,
    // though no run is an outlier and the slowest is not far above it.
    const Samples halfSlow = summarize({0.89, 0.9, 0.91, 0.9, 0.92, 1.76, 1.8, 1.98, 1.9, 1.85});
    EXPECT_EQ(halfSlow.outliers, 0u);
    const auto reason = unsteadyReason(halfSlow);
    ASSERT_TRUE(reason);
    EXPECT_EQ(reason->rfind("interval ±", 0), 0u) << *reason;
    EXPECT_NE(reason->find(" %, runs spread widely (σ "), std::string::npos) << *reason;

    const Samples oneFar = summarize({1, 1.01, 0.99, 1.02, 1, 0.98, 3, 3.1, 1.01, 1.0, 0.99, 3.2});
    const auto farReason = unsteadyReason(oneFar);
    ASSERT_TRUE(farReason);
    EXPECT_NE(farReason->find(" %, 3 of 12 runs outliers"), std::string::npos) << *farReason;

    EXPECT_FALSE(unsteadyReason(summarize({1, 1.01, 0.99, 1.02, 1, 0.98, 5.0})));  // one far run moves no median
    EXPECT_FALSE(unsteadyReason(summarize({1, 2, 3})));                            // too few runs to say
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
