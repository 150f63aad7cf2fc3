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

std::vector<run::GivenCount> given(const std::vector<std::string>& texts) {
    std::vector<run::GivenCount> counts;
    for (const std::string& text : texts)
        counts.push_back(run::readCount(text));
    return counts;
}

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
        const CountPlan plan = planCounts(given(c.texts), c.sorts, c.dataCount, "/d/x.dat");
        EXPECT_EQ(plan.counts, c.counts) << c.texts.front();
        EXPECT_EQ(plan.refusals, c.refusals) << c.texts.front();
    }
}

// The first series' counts, cut to what the data holds: a count equal to
// the values loaded is kept, and with none left the data's own count runs.
TEST(SeriesCountPlan, TheFirstSeriesKeepsTheCountsTheDataHolds) {
    const std::vector<std::string> first{"1000", "10000", "100000"};
    const struct {
        int32_t dataCount;
        std::vector<std::string> counts;
    } cases[] = {
        {1000000, {"1000", "10000", "100000"}},
        {100000, {"1000", "10000", "100000"}},
        {10000, {"1000", "10000"}},
        {9999, {"1000"}},
        {1000, {"1000"}},
        {700, {"700"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(defaultCountsWithin(given(first), c.dataCount), given(c.counts)) << c.dataCount;
}

}  // namespace
}  // namespace pellmore::series
