// SPDX-License-Identifier: MIT
// The counts of a series: each by the count box's rule and every sort's
// limit, then smallest first, each once; refusals name the count as typed.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "run/Validation.h"
#include "series/Names.h"
#include "series/engine/CountPlan.h"

namespace pellmore::series {
namespace {

const std::string kInRange = " refused: Please enter a number in the range given (1 to 1000, the values in /d/x.dat)";

TEST(SeriesCountPlan, CountsAreCheckedSortedAndKeptOnce) {
    const std::vector<int> five{kSelectionSort, kBubbleSort, kInsertionSort, kShellSort, kQuickSort};
    const struct {
        std::vector<std::string> texts;
        std::vector<int> sorts;
        int32_t dataCount;
        std::set<int32_t> counts;
        std::vector<std::string> refusals;
    } cases[] = {
        {{"1000", "10", "100", "10"}, five, 1000, {10, 100, 1000}, {}},
        {{"+3", "007", "1"}, five, 1000, {1, 3, 7}, {}},
        {{"0", "5", "-5", "1001", "99999999999999999999"},
         five,
         1000,
         {5},
         {"count 0" + kInRange, "count -5" + kInRange, "count 1001" + kInRange,
          "count 99999999999999999999" + kInRange}},
        // Above Quicksort's limit but within the data: refused for it alone.
        {{"1073741825", "12"},
         {kQuickSort, kStdSort},
         2147483647,
         {12},
         {"count 1073741825 refused: " + run::tooManyMessage(kQuickSort)}},
        {{"1073741825"}, {kSelectionSort, kStdSort}, 2147483647, {1073741825}, {}},
    };
    for (const auto& c : cases) {
        const CountPlan plan = planCounts(c.texts, c.sorts, c.dataCount, "/d/x.dat");
        EXPECT_EQ(plan.counts, c.counts) << c.texts.front();
        EXPECT_EQ(plan.refusals, c.refusals) << c.texts.front();
    }
}

}  // namespace
}  // namespace pellmore::series
