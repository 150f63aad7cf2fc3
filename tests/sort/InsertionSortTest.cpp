// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sort/InsertionSort.h"
#include "sort/RecordingAccess.h"

namespace pellmore::sort::test {
namespace {

const RecordedSteps kInsertion = &insertionSortSteps<RecordingAccess>;

TEST(InsertionSort, OrderedInputShiftsNothing) {
    // Phase 1 compares N - 1 times, phase 2 once per position 3..N; the
    // writes are phase 1's two and one write of v per position 3..N.
    for (const std::vector<int32_t>& values : {ascending(2), ascending(25), allEqual(25)}) {
        const auto n = static_cast<long>(values.size());
        const RecordedRun run = recordRun(kInsertion, values);
        EXPECT_EQ(compares(run.events), (n - 1) + (n - 2));
        EXPECT_EQ(writes(run.events), n);
        EXPECT_EQ(run.result, values);
    }
}

TEST(InsertionSort, DescendingArrangementShiftsEveryMiddleValueToPositionTwo) {
    for (int32_t n : {3, 4, 10, 33}) {
        SCOPED_TRACE(n);
        const RecordedRun run = recordRun(kInsertion, descending(n));
        const long shifts = writes(run.events) - n;
        EXPECT_EQ(shifts, (n - 2) * (n - 3) / 2);
        std::vector<int32_t> expected = descending(n);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(run.result, expected);
    }
}

TEST(InsertionSort, ThreeOneTwoStepByStep) {
    const EventLog expected{// phase 1: 1 is the smallest; positions 1 and 2 change places
                            R(1, 3), R(2, 1), C(1, 3), R(3, 2), C(2, 1), R(1, 3), W(2, 3), W(1, 1),
                            // phase 2: 2 shifts 3 to position 3 and stops behind 1
                            R(3, 2), R(2, 3), C(2, 3), W(3, 3), R(1, 1), C(2, 1), W(2, 2)};
    const RecordedRun run = recordRun(kInsertion, {3, 1, 2});
    EXPECT_EQ(run.events, expected);
    EXPECT_EQ(run.result, (std::vector<int32_t>{1, 2, 3}));
}

TEST(InsertionSort, OneAndTwoValues) {
    // One value is written back onto itself twice.
    EXPECT_EQ(recordRun(kInsertion, {5}).events, (EventLog{R(1, 5), R(1, 5), W(1, 5), W(1, 5)}));
    EXPECT_EQ(recordRun(kInsertion, {2, 1}).events, (EventLog{R(1, 2), R(2, 1), C(1, 2), R(1, 2), W(2, 2), W(1, 1)}));
}

TEST(InsertionSort, FirstOfTwoEqualSmallestGoesToPositionOne) {
    // Phase 1 exchanges positions 1 and 2, not 1 and 4; the second 1 is
    // inserted later and stops behind the first.
    const RecordedRun run = recordRun(kInsertion, {4, 1, 3, 1});
    EventLog written;
    for (const Event& e : run.events)
        if (e.op == Op::Write)
            written.push_back(e);
    EXPECT_EQ(written, (EventLog{W(2, 4), W(1, 1), W(3, 4), W(2, 3), W(4, 4), W(3, 3), W(2, 1)}));
    EXPECT_EQ(run.result, (std::vector<int32_t>{1, 1, 3, 4}));
}

}  // namespace
}  // namespace pellmore::sort::test
