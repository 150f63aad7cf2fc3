// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "sort/RecordingAccess.h"
#include "sort/SelectionSort.h"

namespace pellmore::sort::test {
namespace {

// Runs selection sort through a recording accessor and checks its log of reads, comparisons and
// writes as well as the sorted values. Each test hands kSelection to recordRun and examines the
// events that come back. The table of inputs covers order, ties and the int32 extremes by counts
// and result, while the tests on one, two and four values pin down the events themselves.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
const RecordedSteps kSelection = &selectionSortSteps<RecordingAccess>;

struct Input {
    const char* name;
    std::vector<int32_t> values;
};

std::vector<Input> inputs() {
    return {
        {"two in order", {1, 2}},
        {"two reversed", {2, 1}},
        {"ascending", ascending(40)},
        {"descending", descending(41)},
        {"all equal", allEqual(17)},
        {"duplicated smallest", {5, 1, 4, 1, 3}},
        {"negatives and extremes", {3, kMax, -1, kMin, 0, kMin, kMax, -7, 2}},
    };
}

// The count of comparisons and writes depends on N alone.
TEST(SelectionSort, ComparesAndWritesDependOnNAloneAndSortsInPlace) {
    for (const Input& in : inputs()) {
        SCOPED_TRACE(in.name);
        const auto n = static_cast<long>(in.values.size());
        const RecordedRun run = recordRun(kSelection, in.values);
        // Pass i compares its value with the n - i values after it, so 40 values give 39 + 38 +
        // ... + 1 = 780 comparisons and 78 writes.
        EXPECT_EQ(compares(run.events), n * (n - 1) / 2);
        EXPECT_EQ(writes(run.events), 2 * (n - 1));
        std::vector<int32_t> expected = in.values;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(run.result, expected);
        // Positions count from 1, so the slot at index 0 must still hold its marker after the run.
        EXPECT_EQ(run.indexZero, kIndexZeroMarker);
    }
}

TEST(SelectionSort, OneValueIsNeitherReadNorWritten) { EXPECT_TRUE(recordRun(kSelection, {42}).events.empty()); }

TEST(SelectionSort, EachPassWritesBothEndsEvenWhenNothingMoves) {
    // All equal: k stays i, and each pass writes SortValues(i) back twice.
    const RecordedRun run = recordRun(kSelection, allEqual(4, 9));
    EventLog written;
    for (const Event& e : run.events)
        if (e.op == Op::Write)
            written.push_back(e);
    // Four values take three passes, because the last one is in place once the others are.
    EXPECT_EQ(written, (EventLog{W(1, 9), W(1, 9), W(2, 9), W(2, 9), W(3, 9), W(3, 9)}));
}

TEST(SelectionSort, TwoValuesStepByStep) {
    // The later of equal smallest values never replaces the first.
    EXPECT_EQ(recordRun(kSelection, {2, 1}).events, (EventLog{R(1, 2), R(2, 1), C(1, 2), R(1, 2), W(2, 2), W(1, 1)}));
    // With {2, 1} the smallest is at 2, so the old first value goes there before 1 is written to
    // the front; with {3, 3} both writes land on position 1.
    EXPECT_EQ(recordRun(kSelection, {3, 3}).events, (EventLog{R(1, 3), R(2, 3), C(3, 3), R(1, 3), W(1, 3), W(1, 3)}));
}

}  // namespace
}  // namespace pellmore::sort::test
