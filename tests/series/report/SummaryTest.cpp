// SPDX-License-Identifier: MIT
// The closing summary: builds against the fast one, sorts against the
// fastest, growth exponents and skipped rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "series/report/Summary.h"

namespace pellmore::series {
namespace {

Row row(int build, int sort, int order, int32_t n, double median, double stddev = 0) {
    Row r;
    r.key = {build, sort, order, n};
    r.stats = {3, median, median, stddev, median, median};
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SeriesSummary, BuildsAgainstTheFastBuild) {
    const std::string text = summaryText(
        {row(0, 0, 0, 1000, 6.0, 0.06), row(1, 0, 0, 1000, 1.0, 0.02), row(2, 0, 0, 1000, 1.5)}, {}, 0, "  ");
    EXPECT_TRUE(contains(text, "  selection, random, N = 1,000: none 6.00 ± 0.13 × fast, small 1.50 ± 0.03 × fast\n"))
        << text;
    // Without the fast build the first one timed is the reference.
    const std::string noFast = summaryText({row(0, 4, 1, 10, 2.0), row(2, 4, 1, 10, 1.0)}, {}, 0, "  ");
    EXPECT_TRUE(contains(noFast, "quick, ascending, N = 10: small 0.50 ± 0.00 × none")) << noFast;
}

TEST(SeriesSummary, SortsAgainstTheFastestOne) {
    const std::string text = summaryText(
        {row(1, 3, 0, 100, 2.31, 0.0231), row(1, 4, 0, 100, 1.0, 0.01), row(1, 5, 0, 100, 40.0)}, {}, 0, "- ");
    EXPECT_TRUE(contains(text,
                         "- fast, random, N = 100: quick ran 2.31 ± 0.03 × faster than shell, "
                         "40.0 ± 0.4 × faster than std::sort\n"))
        << text;
    EXPECT_FALSE(contains(text, "Builds")) << "one build: nothing to compare";
}

TEST(SeriesSummary, GrowthNeedsThreeCounts) {
    std::vector<Row> rows;
    for (int32_t n : {1000, 10000, 100000})
        rows.push_back(row(1, 0, 0, n, 1e-9 * std::pow(n, 2.01)));
    rows.push_back(row(1, 4, 0, 1000, 1e-6));
    rows.push_back(row(1, 4, 0, 10000, 1e-5));  // two counts only: no fit
    const std::string text = summaryText(rows, {}, 0, "  ");
    EXPECT_TRUE(contains(text,
                         "  fast selection, random: time ∝ N^2.01 (3 counts, 1,000 to 100,000; rms of log time "
                         "0.00)\n"))
        << text;
    EXPECT_FALSE(contains(text, "fast quick, random: time")) << text;
}

TEST(SeriesSummary, SkippedRowsAreListed) {
    const std::string text = summaryText({}, {{{0, 1, 2, 100000}, 400}}, 60, "  ");
    EXPECT_EQ(text,
              "Skipped, estimated above --max-seconds 60:\n  none bubble descending N = 100,000: about 6.7 min\n");
    EXPECT_EQ(summaryText({row(1, 0, 0, 5, 1.0)}, {}, 0, "  "), "") << "a single row compares with nothing";
}

}  // namespace
}  // namespace pellmore::series
