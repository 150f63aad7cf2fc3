// SPDX-License-Identifier: MIT
// A watched run's starting values: 1 to N shuffled, and a student's own
// values read with the data file's rule and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "watch/Input.h"

namespace pellmore::watch {
namespace {

// Checks the two sources of a watched run's values. The generated order is sorted and compared
// with 1 to N, then generated again to show that it is repeatable. Typed text goes through
// readOwnValues, which answers with either values or an error. In both, position 0 is a filler and
// the values start at 1.
TEST(Input, ShuffledIsOneToNInAFixedScrambledOrder) {
    for (const int32_t n : {1, 2, 20, 1000}) {
        const SortValues v = startingValues(kShuffled, n, data::DataSet{});
        SortValues sorted = v;
        std::sort(sorted.begin() + 1, sorted.end());
        SortValues oneToN(static_cast<size_t>(n) + 1);
        std::iota(oneToN.begin(), oneToN.end(), 0);
        EXPECT_EQ(sorted, oneToN) << n;
        EXPECT_EQ(v, startingValues(kShuffled, n, data::DataSet{})) << "the same on every run";
        if (n >= 20) {
            EXPECT_NE(v, oneToN) << "scrambled";
        }
    }
    EXPECT_EQ(watchArrangementCode("shuffled"), kShuffled);
    EXPECT_EQ(watchArrangementCode("organ-pipe"), run::kOrganPipe);
    EXPECT_EQ(watchArrangement(kShuffled).name, "shuffled");
}

TEST(Input, OwnValuesAreReadAsTheDataFileIs) {
    struct Case {
        const char* text;
        std::vector<int32_t> values;
        std::string error;
    } const cases[] = {
        {"5 3 8 1 9", {0, 5, 3, 8, 1, 9}, ""},
        {" -2,\t0\n7, ", {0, -2, 0, 7}, ""},
        {"2147483647 -2147483648", {0, 2147483647, -2147483647 - 1}, ""},
        {"5 x 3", {}, "line 1: \"x\" is not a whole number"},
        {"1\n2\n3.5", {}, "line 3: \"3.5\" is not a whole number"},
        {"2147483648", {}, "line 1: \"2147483648\" is outside the range of 32-bit whole numbers"},
        {"", {}, "no values: type some, such as 5 3 8 1 9"},
        {" , ", {}, "no values: type some, such as 5 3 8 1 9"},
    };
    for (const Case& c : cases) {
        const OwnValues own = readOwnValues(c.text);
        EXPECT_EQ(own.error, c.error) << c.text;
        // An empty error marks a text that must be accepted, and only then are the values
        // compared.
        if (c.error.empty()) {
            EXPECT_EQ(own.values, c.values) << c.text;
        }
    }
    // The loop includes its upper bound, so this makes 10001 values, one more than allowed.
    std::string many;
    for (int i = 0; i <= kMostValues; ++i)
        many += "1 ";
    EXPECT_EQ(readOwnValues(many).error, "more than 10000 values: the window takes 1 to 10000");
}

}  // namespace
}  // namespace pellmore::watch
