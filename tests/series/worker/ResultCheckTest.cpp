// SPDX-License-Identifier: MIT
// The check after every timed call: sorted, and the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "series/worker/ResultCheck.h"

namespace pellmore::series {
namespace {

TEST(SeriesResultCheck, OnlyTheSortedPermutationOfTheInputPasses) {
    const std::vector<int32_t> input{0, 5, -3, 5, 2147483647, -2147483647 - 1, 0, 9};
    const int32_t N = static_cast<int32_t>(input.size()) - 1;
    const ValuesFingerprint before = fingerprintOf(input.data(), N);
    std::vector<int32_t> sorted = input;
    std::sort(sorted.begin() + 1, sorted.end());

    struct Case {
        const char* routine;  // what the faulty routine did
        std::vector<int32_t> after;
        bool passes;
    };
    std::vector<int32_t> lost = sorted;  // one 5 written over the 9 (then kept in order)
    lost[N] = 5;
    std::sort(lost.begin() + 1, lost.end());
    std::vector<int32_t> changed = sorted;  // one value off by one, still ascending
    changed[2] += 1;
    std::vector<int32_t> sameSum = sorted;  // -3 and 0 become -4 and 1: a plain sum stays
    sameSum[2] -= 1;
    sameSum[3] += 1;
    std::vector<int32_t> swapped = sorted;
    std::swap(swapped[3], swapped[4]);
    std::vector<int32_t> zeroTouched = sorted;
    zeroTouched[0] = -1;
    const Case cases[] = {
        {"sorted", sorted, true},
        {"lost a value", lost, false},
        {"changed a value", changed, false},
        {"changed two values, keeping their sum", sameSum, false},
        {"wrote all zeros", std::vector<int32_t>(input.size(), 0), false},
        {"left two out of order", swapped, false},
        {"wrote index 0", zeroTouched, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        EXPECT_EQ(resultFault(c.after.data(), N, before, "quick").empty(), c.passes);
    }
    EXPECT_EQ(resultFault(lost.data(), N, before, "quick"),
              "quick lost or changed values: the sorted values are not the ones it was given");
    EXPECT_EQ(resultFault(swapped.data(), N, before, "quick"), "the values were not in ascending order after quick");
}

TEST(SeriesResultCheck, TheFingerprintCountsTheValues) {
    const std::vector<int32_t> values{0, 0, 0, 0};  // zeros mix to something, so their count shows
    EXPECT_NE(fingerprintOf(values.data(), 2), fingerprintOf(values.data(), 3));
    EXPECT_EQ(fingerprintOf(values.data(), 0), ValuesFingerprint{});
}

}  // namespace
}  // namespace pellmore::series
