// SPDX-License-Identifier: MIT
// A paired ratio in words, and the summary's width.
#include <gtest/gtest.h>

#include "series/ShownWidth.h"
#include "series/report/Comparisons.h"

namespace pellmore::series {
namespace {

// Pins the sentence made from a paired ratio, and the breaking of a summary line that is wider
// than kSummaryColumns.
TEST(SeriesComparisons, TheDirectionIsSaidInWords) {
    struct Case {
        PairedRatio ratio;
        const char* words;
    };
    // A ratio below 1 is turned over so that the number stays above 1: 0.5 reads 2.00× faster, and
    // the interval's ends swap, 1/0.625 = 1.60 and 1/0.4 = 2.50. Three digits are kept, so 99.96
    // rounds to 100.
    const Case cases[] = {
        {{4.08, Interval{3.91, 4.27}, 20}, "none is 4.08× slower than fast, 95 % interval 3.91–4.27"},
        {{0.5, Interval{0.4, 0.625}, 20}, "none is 2.00× faster than fast, 95 % interval 1.60–2.50"},
        {{10.71, Interval{10.23, 11.32}, 20}, "none is 10.7× slower than fast, 95 % interval 10.2–11.3"},
        {{123.4, Interval{99.96, 150}, 20}, "none is 123× slower than fast, 95 % interval 100–150"},
        {{4.08, std::nullopt, 5}, "none is 4.08× slower than fast, too few rounds for an interval (6 or more)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(comparisonWords("none", "fast", c.ratio), c.words);
}

TEST(SeriesComparisons, ALongLineBreaksAfterItsCase) {
    const std::string shortLine =
        "  bubble, random, N = 2,000: none is 10.7× slower than fast, 95 % interval 10.2–11.3";
    EXPECT_EQ(fittedLine(shortLine, "    "), shortLine + "\n");
    const std::string longLine =
        "  small, descending, N = 1,000,000: std::sort is 12.3× faster than insertion, 95 % interval 12.1–12.5";
    // Guards the test itself: a line that fits would not reach the break.
    ASSERT_GT(shownWidth(longLine), kSummaryColumns);
    EXPECT_EQ(fittedLine(longLine, "    "),
              "  small, descending, N = 1,000,000:\n    std::sort is 12.3× faster than insertion, 95 % interval "
              "12.1–12.5\n");
    // Four columns, though UTF-8 takes nine bytes for them.
    EXPECT_EQ(shownWidth("×–±µ"), 4u);
}

}  // namespace
}  // namespace pellmore::series
