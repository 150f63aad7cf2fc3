// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "run/Arrangement.h"
#include "run/Pattern.h"

namespace pellmore::run {
namespace {

using testing::ElementsAreArray;

// Checks the number patterns that fillArrangement writes: exact values at small sizes, general
// shape up to N = 5000, and the mapping between names and codes. The value tests get their data
// through pattern, which fills a CheckedArray, confirms that slot 0 is still 0, and returns slots
// 1 to n as a vector, so vector index i holds slot i + 1. It passes a default DataSet, so the
// expected values depend on code and n alone.
std::vector<int32_t> pattern(int16_t code, int32_t n) {
    platform::CheckedArray values(n);
    fillArrangement(values, n, code, data::DataSet{});
    EXPECT_EQ(values(0), 0) << "index 0 is never written";
    return {values.data() + 1, values.data() + 1 + n};
}

bool isPermutationOfOneToN(std::vector<int32_t> v) {
    // Works on its own copy, so the caller's order survives. A duplicate shows up as a mismatch:
    // {3, 1, 1} sorts to {1, 1, 3}, not {1, 2, 3}.
    std::sort(v.begin(), v.end());
    std::vector<int32_t> expected(v.size());
    std::iota(expected.begin(), expected.end(), 1);
    return v == expected;
}

// Each pattern at a few N, worked out by hand from its rule.
struct SmallCase {
    int16_t code;
    int32_t n;
    std::vector<int32_t> values;
};

TEST(Pattern, SmallCasesFollowTheirRules) {
    // kEqual expects (n + 1) / 2, which is 4 for 7 and 1 for 2. kOrganPipe climbs through the odd
    // numbers and comes down through the even ones.
    const SmallCase cases[] = {
        {kEqual, 1, {1}},
        {kEqual, 2, {1, 1}},
        {kEqual, 7, {4, 4, 4, 4, 4, 4, 4}},
        {kOrganPipe, 1, {1}},
        {kOrganPipe, 2, {1, 2}},
        {kOrganPipe, 6, {1, 3, 5, 6, 4, 2}},
        {kOrganPipe, 7, {1, 3, 5, 7, 6, 4, 2}},
        {kSawtooth, 1, {1}},
        {kSawtooth, 7, {1, 4, 1, 4, 1, 4, 1}},
        {kSawtooth, 12, {1, 5, 9, 1, 5, 9, 1, 5, 9, 1, 5, 9}},
        {kNearlySorted, 1, {1}},
        {kFewUnique, 1, {1}},
    };
    for (const SmallCase& c : cases)
        EXPECT_THAT(pattern(c.code, c.n), ElementsAreArray(c.values))
            << kArrangements[static_cast<size_t>(c.code)].name << " of " << c.n;
}

// Five distinct values from N = 5 on, also where five draws in a few
// miss a level (N = 10 drew only four).
TEST(Pattern, FewUniqueHasFiveValuesFromFiveOn) {
    for (int32_t n = 5; n <= 40; ++n) {
        // Integer division sets the levels: n = 10 gives 1, 3, 5, 7 and 10. At n = 4 the first two
        // would both be 1, which is why the loop starts at 5.
        const std::vector<int32_t> v = pattern(kFewUnique, n);
        EXPECT_EQ(std::set<int32_t>(v.begin(), v.end()),
                  (std::set<int32_t>{1, 1 + (n - 1) / 4, 1 + (n - 1) / 2, 1 + 3 * (n - 1) / 4, n}))
            << "N = " << n;
    }
}

// The shape of each pattern at sizes a user picks, on the ascending
// arrangement's scale.
TEST(Pattern, ShapesHoldAtEveryN) {
    for (const int32_t n : {2, 3, 7, 200, 5000}) {
        SCOPED_TRACE(n);
        for (int16_t code = kEqual; code < kArrangementCount; ++code) {
            const std::vector<int32_t> v = pattern(code, n);
            // A second call must give the same values, so a pattern may not depend on state left
            // by the first.
            EXPECT_EQ(v, pattern(code, n)) << "deterministic";
            EXPECT_GE(*std::min_element(v.begin(), v.end()), 1);
            EXPECT_LE(*std::max_element(v.begin(), v.end()), n);
        }

        const std::vector<int32_t> fewUnique = pattern(kFewUnique, n);
        const std::set<int32_t> few(fewUnique.begin(), fewUnique.end());
        EXPECT_LE(few.size(), 5u);
        if (n >= 200) {
            EXPECT_EQ(few, (std::set<int32_t>{1, 1 + (n - 1) / 4, 1 + (n - 1) / 2, 1 + 3 * (n - 1) / 4, n}));
        }

        const std::vector<int32_t> pipe = pattern(kOrganPipe, n);
        EXPECT_TRUE(isPermutationOfOneToN(pipe));
        // The values are a permutation, so the maximum occurs once. It belongs to both ranges
        // below, the end of the climb and the start of the descent.
        const auto peak = std::max_element(pipe.begin(), pipe.end());
        EXPECT_TRUE(std::is_sorted(pipe.begin(), peak + 1));
        EXPECT_TRUE(std::is_sorted(peak, pipe.end(), std::greater<>()));

        const std::vector<int32_t> saw = pattern(kSawtooth, n);
        long falls = 0;
        for (size_t i = 1; i < saw.size(); ++i)
            falls += saw[i] < saw[i - 1];
        // The divisor is the run length, at least 2. For n = 7 it is 2, giving 6 / 2 = 3 falls;
        // for n = 200 it is 50, giving 199 / 50 = 3.
        EXPECT_EQ(falls, (n - 1) / std::max(2, (n + 3) / 4)) << "a fall starts each run after the first";

        const std::vector<int32_t> nearly = pattern(kNearlySorted, n);
        EXPECT_TRUE(isPermutationOfOneToN(nearly));
        long moved = 0;
        for (size_t i = 0; i < nearly.size(); ++i)
            moved += nearly[i] != static_cast<int32_t>(i + 1);
        // This is the most that max(1, n / 50) swaps of two values can displace: 4 swaps and 8
        // values at n = 200.
        EXPECT_LE(moved, 2 * std::max(1, n / 50));
        // At the smaller sizes a fully sorted result is accepted; from 200 on at least one value
        // must be out of place.
        if (n >= 200) {
            EXPECT_GT(moved, 0);
        }
    }
}

TEST(Pattern, NamesRoundTripAndTheWindowsThreeComeFirst) {
    // A code is also the index of its entry in kArrangements, so reordering the table without
    // changing the codes fails here.
    for (int16_t code = 0; code < kArrangementCount; ++code)
        EXPECT_EQ(arrangementCode(kArrangements[static_cast<size_t>(code)].name), code);
    EXPECT_EQ(arrangementCode("random"), kRandomOrder);
    EXPECT_EQ(arrangementCode("descending"), kDescendingOrder);
    EXPECT_EQ(arrangementCode("sorted"), std::nullopt);
    EXPECT_FALSE(isPattern(kDescendingOrder));
    EXPECT_TRUE(isPattern(kNearlySorted));
}

}  // namespace
}  // namespace pellmore::run
