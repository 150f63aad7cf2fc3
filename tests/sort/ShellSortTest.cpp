// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "sort/RecordingAccess.h"
#include "sort/ShellSort.h"

namespace pellmore::sort::test {
namespace {

const RecordedSteps kShell = &shellSortSteps<RecordingAccess>;

// On ordered input every insertion reads v at j, then its chain neighbour at
// j - gap, and stops; the gaps in order of use follow from those pairs.
std::vector<int32_t> gapsOnOrderedInput(const EventLog& events) {
    std::vector<int32_t> gaps;
    for (size_t e = 0; e + 1 < events.size(); ++e) {
        if (events[e].op != Op::Read || events[e + 1].op != Op::Read)
            continue;
        const int32_t gap = events[e].first - events[e + 1].first;
        if (gaps.empty() || gaps.back() != gap)
            gaps.push_back(gap);
    }
    return gaps;
}

TEST(ShellSort, GapsHalveDownToOne) {
    EXPECT_EQ(gapsOnOrderedInput(recordRun(kShell, ascending(100)).events),
              (std::vector<int32_t>{50, 25, 12, 6, 3, 1}));
    EXPECT_EQ(gapsOnOrderedInput(recordRun(kShell, ascending(1000)).events),
              (std::vector<int32_t>{500, 250, 125, 62, 31, 15, 7, 3, 1}));
    EXPECT_EQ(gapsOnOrderedInput(recordRun(kShell, ascending(3)).events), std::vector<int32_t>{1});
}

TEST(ShellSort, OrderedInputWritesEachInsertedValueBackOnce) {
    // Each pass inserts N - gap values with one comparison and one write.
    for (const std::vector<int32_t>& values : {ascending(100), allEqual(100)}) {
        const RecordedRun run = recordRun(kShell, values);
        EXPECT_EQ(compares(run.events), 503);
        EXPECT_EQ(writes(run.events), 503);
        EXPECT_EQ(run.result, values);
    }
}

TEST(ShellSort, FourValuesReversedThroughGapTwo) {
    // Gap 2 sorts the chains (1, 3) and (2, 4), one after the other, giving
    // 2, 1, 4, 3; gap 1 finishes.
    const RecordedRun run = recordRun(kShell, {4, 3, 2, 1});
    const EventLog gapTwo{R(3, 2), R(1, 4), C(2, 4), W(3, 4), W(1, 2), R(4, 1), R(2, 3), C(1, 3), W(4, 3), W(2, 1)};
    ASSERT_GE(run.events.size(), gapTwo.size());
    EXPECT_EQ(EventLog(run.events.begin(), run.events.begin() + static_cast<long>(gapTwo.size())), gapTwo);
    EXPECT_EQ(run.result, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(ShellSort, SmallCounts) {
    EXPECT_TRUE(recordRun(kShell, {8}).events.empty());
    EXPECT_EQ(recordRun(kShell, {1, 2}).events, (EventLog{R(2, 2), R(1, 1), C(2, 1), W(2, 2)}));
    EXPECT_EQ(recordRun(kShell, {2, 1}).events, (EventLog{R(2, 1), R(1, 2), C(1, 2), W(2, 2), W(1, 1)}));
}

TEST(ShellSort, FiveValuesUseChainsOneThreeFiveAndTwoFour) {
    // Gap 2: the chain from 1 reads 3 then 1, 5 then 3; the chain from 2
    // reads 4 then 2.
    const RecordedRun run = recordRun(kShell, ascending(5));
    std::vector<int32_t> readsBeforeGapOne;
    for (const Event& e : run.events) {
        if (e.op != Op::Read)
            continue;
        if (readsBeforeGapOne.size() == 6)
            break;
        readsBeforeGapOne.push_back(e.first);
    }
    EXPECT_EQ(readsBeforeGapOne, (std::vector<int32_t>{3, 1, 5, 3, 4, 2}));
}

}  // namespace
}  // namespace pellmore::sort::test
