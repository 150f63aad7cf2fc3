// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/Error.h"
#include "sort/QuickSort.h"
#include "sort/RangeStack.h"
#include "sort/RecordingAccess.h"

namespace pellmore::sort::test {
namespace {

// Runs the quicksort steps on a recording access and checks three things in the log: which
// positions are written, how high the range stack grows, and the exact order of events for the
// smallest inputs. A saved range takes two stack entries, lo below hi, and is taken off hi first.
// The last test turns to RangeStack itself and its index limits.
const RecordedSteps kQuick = &quickSortSteps<RecordingAccess>;

// Returns 0 when the log has no stack write; for stack events, first is the stack index.
int32_t highestStackIndexWritten(const EventLog& events) {
    int32_t top = 0;
    for (const Event& e : events)
        if (e.op == Op::StackWrite)
            top = std::max(top, e.first);
    return top;
}

// 2 * floor(log2 N), and 2 for N below 4 (the whole array's own entry).
int32_t stackBound(int32_t n) {
    int32_t log2 = 0;
    // Finds the highest set bit: 100 >> 6 is 1 and 100 >> 7 is 0, so log2 is 6 and the bound 12. n
    // must not be negative, as the shift would then never reach 0.
    while ((n >> (log2 + 1)) != 0)
        ++log2;
    return std::max(2, 2 * log2);
}

// On ordered input the scans meet or cross without finding a pair to exchange, so not even a value
// written onto itself may appear in the log.
TEST(QuickSort, AscendingInputWritesNothing) {
    for (int32_t n : {1, 2, 3, 10, 64, 100, 257}) {
        const RecordedRun run = recordRun(kQuick, ascending(n));
        EXPECT_EQ(writes(run.events), 0) << n;
    }
}

TEST(QuickSort, DescendingArrangementIsSortedByTheFirstSplitsExchanges) {
    // The first split exchanges (1, N), (2, N - 1), ... towards the middle,
    // and nothing is written after it.
    for (int32_t n : {2, 3, 4, 5, 10, 99, 100}) {
        SCOPED_TRACE(n);
        const RecordedRun run = recordRun(kQuick, descending(n));
        std::vector<int32_t> writtenAt;
        for (const Event& e : run.events)
            if (e.op == Op::Write)
                writtenAt.push_back(e.first);
        std::vector<int32_t> pairs;
        // With odd n the middle position is in no pair: n = 5 expects writes at 1, 5, 2, 4 and
        // none at 3. The order matters too, lower position first.
        for (int32_t k = 1; k <= n / 2; ++k) {
            pairs.push_back(k);
            pairs.push_back(n + 1 - k);
        }
        EXPECT_EQ(writtenAt, pairs);
        std::vector<int32_t> expected = descending(n);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(run.result, expected);
    }
}

TEST(QuickSort, StackReachesItsBoundOnlyForEqualValues) {
    // 1024 is 2 to the 10th, so the bound is 20; 100 lies between 64 and 128, which gives 12.
    // Ordered input of 1024 values stays one saved range, or two entries, lower.
    EXPECT_EQ(highestStackIndexWritten(recordRun(kQuick, allEqual(1024)).events), 20);
    EXPECT_EQ(highestStackIndexWritten(recordRun(kQuick, allEqual(100)).events), 12);
    EXPECT_EQ(highestStackIndexWritten(recordRun(kQuick, ascending(1024)).events), 18);
    EXPECT_EQ(highestStackIndexWritten(recordRun(kQuick, descending(1024)).events), 18);
}

TEST(QuickSort, StackNeverPassesTwiceTheLogOfN) {
    // The fixed seed makes each run test the same values, so a failure can be repeated.
    std::mt19937 random(20240611);
    // Tests each length up to 64, then goes on in steps of 37 to 582.
    for (int32_t n = 1; n <= 600; n += (n < 64 ? 1 : 37)) {
        SCOPED_TRACE(n);
        std::vector<int32_t> spread(static_cast<size_t>(n));
        std::vector<int32_t> fewValues(static_cast<size_t>(n));
        for (int32_t& v : spread)
            v = static_cast<int32_t>(random());
        // Just the values 0, 1 and 2, so longer inputs are full of duplicates.
        for (int32_t& v : fewValues)
            v = static_cast<int32_t>(random() % 3);
        for (const std::vector<int32_t>& values : {spread, fewValues, allEqual(n), ascending(n), descending(n)}) {
            const RecordedRun run = recordRun(kQuick, values);
            EXPECT_LE(highestStackIndexWritten(run.events), stackBound(n));
            for (const Event& e : run.events) {
                if (e.op == Op::StackRead || e.op == Op::StackWrite) {
                    ASSERT_GE(e.first, 1) << "entry 0 is never used";
                }
            }
        }
    }
}

TEST(QuickSort, PairsStepByStep) {
    // 2, 1: p = 2; both scans stop at once, the pair is exchanged and the
    // scans cross; 1..1 is saved, 2..2 kept, and both are dropped.
    EXPECT_EQ(recordRun(kQuick, {2, 1}).events,
              (EventLog{SW(1, 1), SW(2, 2), SR(2, 2), SR(1, 1),       // the whole array, taken off
                        R(1, 2), R(1, 2), C(2, 2), R(2, 1), C(2, 1),  // p and the first scans
                        R(1, 2), R(2, 1), W(1, 1), W(2, 2),           // the exchange
                        SW(1, 1), SW(2, 1), SR(2, 1), SR(1, 1)}));
    // 1, 2: p = 1; the falling scan stops on position 1, nothing is written.
    EXPECT_EQ(recordRun(kQuick, {1, 2}).events,
              (EventLog{SW(1, 1), SW(2, 2), SR(2, 2), SR(1, 1), R(1, 1), R(1, 1), C(1, 1), R(2, 2), C(1, 2), R(1, 1),
                        C(1, 1), SW(1, 2), SW(2, 2), SR(2, 2), SR(1, 2)}));
    // One value: its range is taken off and dropped.
    EXPECT_EQ(recordRun(kQuick, {5}).events, (EventLog{SW(1, 1), SW(2, 1), SR(2, 1), SR(1, 1)}));
}

TEST(QuickSort, RangeStackTestsEveryIndex) {
    RangeStack stack;
    // Both 0 and 100 are valid indices, and an entry that was never set reads as 0. At quicksort's
    // largest N in the catalogue, 2 to the 30th, the bound of two entries per halving is 60, well
    // within this range.
    stack.set(0, 1);
    stack.set(100, 2);
    EXPECT_EQ(stack.get(0), 1);
    EXPECT_EQ(stack.get(100), 2);
    EXPECT_EQ(stack.get(50), 0);
    for (int32_t bad : {-1, 101, std::numeric_limits<int32_t>::min()}) {
        EXPECT_THROW(stack.set(bad, 3), platform::Error) << bad;
        EXPECT_THROW((void)stack.get(bad), platform::Error) << bad;
    }
}

}  // namespace
}  // namespace pellmore::sort::test
