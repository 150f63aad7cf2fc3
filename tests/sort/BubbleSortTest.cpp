// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sort/BubbleSort.h"
#include "sort/RecordingAccess.h"

namespace pellmore::sort::test {
namespace {

// Runs the bubble sort steps on a recording access and judges them by the log as well as by the
// result. recordRun returns the events, comparesPerPass cuts them into passes, and countdown
// supplies the pass lengths expected when no pass is saved. Together they pin down when the sort
// may stop early and how many reads, comparisons and writes it makes.
const RecordedSteps kBubble = &bubbleSortSteps<RecordingAccess>;

// The comparisons of each pass that compares anything. Every such pass
// begins by reading position 1; the last pass may compare nothing.
std::vector<long> comparesPerPass(const EventLog& events) {
    std::vector<long> passes;
    for (const Event& e : events) {
        // A read of position 1 opens a new count, and it has to come before the first comparison,
        // since back() on an empty vector is undefined. For 2, 1 the log R(1,2), R(2,1), C(1,2)
        // gives one pass of 1.
        if (e.op == Op::Read && e.first == 1)
            passes.push_back(0);
        else if (e.op == Op::Compare)
            ++passes.back();
    }
    return passes;
}

// N, N-1, ..., stop: the pass lengths of a run that needs every pass.
std::vector<long> countdown(long from) {
    std::vector<long> v;
    for (long c = from; c >= 1; --c)
        v.push_back(c);
    return v;
}

TEST(BubbleSort, OrderedInputTakesOnePassAndWritesNothing) {
    // Equal neighbours must not be exchanged: 5, 5, 6, 6 takes 3 comparisons and no write, which
    // holds only while the comparison is strict.
    for (const std::vector<int32_t>& values : {ascending(30), allEqual(30), std::vector<int32_t>{5, 5, 6, 6}}) {
        const RecordedRun run = recordRun(kBubble, values);
        const auto n = static_cast<long>(values.size());
        EXPECT_EQ(comparesPerPass(run.events), std::vector<long>{n - 1});
        EXPECT_EQ(writes(run.events), 0);
    }
}

TEST(BubbleSort, DescendingInputExchangesAtEveryComparison) {
    for (int32_t n : {2, 3, 10, 31}) {
        SCOPED_TRACE(n);
        const RecordedRun run = recordRun(kBubble, descending(n));
        EXPECT_EQ(comparesPerPass(run.events), countdown(n - 1));
        // The pass lengths add up to n(n - 1)/2, and an exchange is two writes: n = 3 gives 2 + 1
        // = 3 comparisons and 6 writes.
        EXPECT_EQ(compares(run.events), n * (n - 1) / 2);
        EXPECT_EQ(writes(run.events), n * (n - 1));
        std::vector<int32_t> expected = descending(n);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(run.result, expected);
    }
}

TEST(BubbleSort, LargeValueInFrontTakesTwoPassesSmallValueAtEndTakesAll) {
    constexpr int32_t n = 12;
    std::vector<int32_t> largeFirst{n};
    std::vector<int32_t> smallLast;
    for (int32_t v = 1; v < n; ++v)
        largeFirst.push_back(v);
    for (int32_t v = 2; v <= n; ++v)
        smallLast.push_back(v);
    smallLast.push_back(1);

    // The first pass carries 12 to the end and the second finds nothing to exchange, so the
    // lengths are 11 and 10.
    const RecordedRun large = recordRun(kBubble, largeFirst);
    EXPECT_EQ(comparesPerPass(large.events), (std::vector<long>{n - 1, n - 2}));
    EXPECT_EQ(large.result, ascending(n));

    // The 1 at the end moves one position forward per pass, so it needs 11 passes to get from
    // position 12 to 1.
    const RecordedRun small = recordRun(kBubble, smallLast);
    EXPECT_EQ(comparesPerPass(small.events), countdown(n - 1));
    EXPECT_EQ(small.result, ascending(n));
}

TEST(BubbleSort, PairStepByStep) {
    // The comparison asks SortValues(j) > SortValues(j + 1) as (j + 1) < (j).
    EXPECT_EQ(recordRun(kBubble, {1, 2}).events, (EventLog{R(1, 1), R(2, 2), C(2, 1)}));
    // The exchange writes the two values already read, position 1 first, without reading them
    // again.
    EXPECT_EQ(recordRun(kBubble, {2, 1}).events, (EventLog{R(1, 2), R(2, 1), C(1, 2), W(1, 1), W(2, 2)}));
    EXPECT_TRUE(recordRun(kBubble, {9}).events.empty());
}

}  // namespace
}  // namespace pellmore::sort::test
