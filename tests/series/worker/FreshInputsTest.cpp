// SPDX-License-Identifier: MIT
// The arrangement a call sorts: seed 0 the window's own, any other a fresh
// one of the same kind, the same for the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "run/Pattern.h"
#include "series/Names.h"
#include "series/worker/FreshInputs.h"

namespace pellmore::series {
namespace {

constexpr int32_t kN = 200;

// The data file's values: 0, 7, 14, ... wrapped, one more than the count.
data::DataSet dataOf(int32_t count) {
    data::DataSet data;
    data.DataCount = count;
    data.DataValues = platform::CheckedArray(count);
    for (int32_t i = 1; i <= count; ++i)
        data.DataValues(i) = (i * 7) % 1009 - 500;
    return data;
}

std::vector<int32_t> inputOf(int order, uint64_t seed, const data::DataSet& data) {
    platform::CheckedArray values(kN);
    fillInput(values, kN, order, data, seed);
    return {values.data() + 1, values.data() + kN + 1};
}

TEST(SeriesFreshInputs, EachSeedDrawsItsOwnArrangementOfTheRowsKind) {
    const data::DataSet data = dataOf(kN + 50);
    const std::vector<int32_t> window = inputOf(kRandomOrder, 0, data);
    EXPECT_EQ(window, std::vector<int32_t>(data.DataValues.data() + 1, data.DataValues.data() + kN + 1))
        << "seed 0: the data file's own order, as Go builds it";
    const std::vector<int32_t> one = inputOf(kRandomOrder, 1, data), two = inputOf(kRandomOrder, 2, data);
    EXPECT_NE(one, window);
    EXPECT_NE(one, two);
    EXPECT_EQ(one, inputOf(kRandomOrder, 1, data)) << "the same seed, the same draw";
    for (std::vector<int32_t> shuffled : {one, two}) {
        std::vector<int32_t> first = window;
        std::sort(shuffled.begin(), shuffled.end());
        std::sort(first.begin(), first.end());
        EXPECT_EQ(shuffled, first) << "a shuffle of the file's first N values, no others";
    }
    // The scrambling patterns scramble anew; the others stay as they are.
    for (const int order : {int{run::kFewUnique}, int{run::kNearlySorted}})
        EXPECT_NE(inputOf(order, 5, data), inputOf(order, 0, data)) << kOrders.at(order);
    for (const int order :
         {int{kAscendingOrder}, int{kDescendingOrder}, int{run::kEqual}, int{run::kOrganPipe}, int{run::kSawtooth}})
        EXPECT_EQ(inputOf(order, 5, data), inputOf(order, 0, data)) << kOrders.at(order);
}

}  // namespace
}  // namespace pellmore::series
