// SPDX-License-Identifier: MIT
// The estimate of a row from the rows measured before it: it follows the
// growth seen between the two largest counts, which rises as the values
// outgrow the caches, and never falls below the algorithm's own growth.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "series/engine/Estimate.h"

namespace pellmore::series {
namespace {

TEST(SeriesEstimate, FollowsTheGrowthBetweenTheTwoLargestCounts) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> points;
        double n, model, seconds;
    };
    const Case cases[] = {
        // N^2 up to 10,000, then the cost per step triples by 30,000: the
        // estimate at 100,000 takes the steeper slope, not the whole fit's.
        {"steeper at the top",
         {{1000, 1e-3}, {3000, 9e-3}, {10000, 0.1}, {30000, 2.7}},
         100000,
         2,
         2.7 * std::pow(100000 / 30000.0, std::log(2.7 / 0.1) / std::log(3.0))},
        // Fixed costs flatten small counts: never below the model's growth.
        {"flatter than the model", {{100, 1e-6}, {1000, 2e-6}}, 10000, 1.1, 2e-6 * std::pow(10.0, 1.1)},
        {"one count alone", {{1000, 1e-3}}, 4000, 2, 16e-3},
        {"the same count twice", {{1000, 1e-3}, {1000, 2e-3}}, 2000, 2, 8e-3},
        {"held at the steepest", {{1000, 1e-3}, {2000, 1}}, 4000, 2, std::pow(2.0, kSteepestGrowth)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(extrapolatedSeconds(c.points, c.n, c.model), c.seconds, c.seconds * 1e-9) << c.what;
}

}  // namespace
}  // namespace pellmore::series
