// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "run/Arrangement.h"
#include "run/GoFixture.h"

namespace pellmore::run {
namespace {

// Checks how the starting values are laid out and previewed. A test loads a data set, then arrange
// makes SortValues and fills it at 1..n while the preview goes into tbBefore. Ascending and
// descending orders generate their values; random order copies the data set, so that must hold at
// least n values.
struct ArrangementTest : testing::Test, GoFixture {
    // Builds the arrangement of n values the way a run does.
    void arrange(int32_t n, int16_t order) {
        state.SortValues = platform::CheckedArray(n);
        fillStartingArrangement(state.SortValues, n, order, state.dataSet, tbBefore);
    }
};

TEST_F(ArrangementTest, OneAscendingValueHasNoSeparator) {
    loadCountdown(10);
    arrange(1, kAscendingOrder);
    EXPECT_EQ(state.SortValues(1), 1);
    EXPECT_EQ(tbBefore.text(), "1");
}

TEST_F(ArrangementTest, DescendingRunsFromNMinusOneDownToZero) {
    loadCountdown(10);
    arrange(3, kDescendingOrder);
    EXPECT_EQ(tbBefore.text(), "2, 1, 0");
    // Index 0 exists but lies outside the n values and stays 0; the descending run occupies 1..3
    // as 2, 1, 0.
    EXPECT_EQ(state.SortValues(0), 0);
    EXPECT_EQ(state.SortValues(3), 0);
}

TEST_F(ArrangementTest, RandomOrderIsTheFileOrderWithSigns) {
    loadValues({-7, 2147483647, -2147483648, 0, 5, 9});
    arrange(5, kRandomOrder);
    EXPECT_EQ(tbBefore.text(), "-7, 2147483647, -2147483648, 0, 5");
}

TEST_F(ArrangementTest, PreviewStopsAtOneHundredValues) {
    loadCountdown(200);
    arrange(100, kAscendingOrder);
    EXPECT_EQ(tbBefore.text(), sequenceText(1, 100));
    arrange(150, kAscendingOrder);
    EXPECT_EQ(tbBefore.text(), sequenceText(1, 100));
    // The limit applies to the preview alone: values past the hundredth are still filled in.
    EXPECT_EQ(state.SortValues(150), 150);
    arrange(150, kDescendingOrder);
    EXPECT_EQ(tbBefore.text(), sequenceText(149, 50, -1));
}

TEST_F(ArrangementTest, EmptiesTheBoxThenAppendsOneValueAtATime) {
    loadCountdown(10);
    tbBefore.setText("the last run");
    // Drops the entry left by setText, so the history holds only what the fill does.
    tbBefore.history.clear();
    arrange(3, kAscendingOrder);
    EXPECT_EQ(tbBefore.history, (std::vector<std::string>{"", "1", "1, 2", "1, 2, 3"}));
}

TEST(PreviewTest, ShowsAtMostTheFirstHundredValues) {
    fakes::FakeTextBox box{"tbAfter"};
    platform::CheckedArray values(120);
    // Gives -59 at index 1 and 40 at index 100, so the hundredth value is easy to tell from its
    // neighbours.
    for (int32_t i = 1; i <= 120; ++i)
        values(i) = i - 60;
    showPreview(box, values, 120);
    EXPECT_EQ(box.text(), sequenceText(-59, 40));
    // The second call must replace the earlier preview, not add to it.
    showPreview(box, values, 2);
    EXPECT_EQ(box.text(), "-59, -58");
}

}  // namespace
}  // namespace pellmore::run
