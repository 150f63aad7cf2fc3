// SPDX-License-Identifier: MIT
// The catalogue's five rows against the texts and limits they must carry,
// written out here rather than taken from the catalogue.
#include <gtest/gtest.h>

#include "sort/Catalogue.h"

namespace pellmore::sort {
namespace {

// Holds an independent copy of what the catalogue must contain and compares it with catalogueRow
// field by field. The position of a row in the table is its sort code, so both the order and the
// contents are tested, and a deliberate change to the catalogue has to be made here too.
struct ExpectedRow {
    const char* optionCaption;
    Routine routine;
    const char* statusText;
    const char* infoName;
    const char* lineCount;
    const char* variables;
    const char* name;
    int32_t maxCount;
};

// The two lower limits keep index sums within int32. Shell sort forms N + N / 2: 1431655765 +
// 715827882 = 2147483647. Quicksort forms lo + hi, at most (N - 1) + N for a range of two:
// 1073741823 + 1073741824 = 2147483647.
const ExpectedRow kExpected[kSortCount] = {
    {"&Selection", &SelectionSort, "SELECTION sorting...", "SELECTION sort", "12", "4 variables", "Selection sort",
     2147483646},
    {"&Bubble", &BubbleSort, "BUBBLE sorting...", "BUBBLE sorting", "14", "4 variables", "Bubble sort", 2147483646},
    {"&Insertion", &InsertionSort, "INSERTION sorting...", "INSERTION sort", "19", "5 variables", "Insertion sort",
     2147483646},
    {"S&hell", &ShellSort, "SHELL sorting...", "SHELL sort", "24", "7 variables", "Shell sort", 1431655765},
    {"&Quicksort", &QuickSort, "QUICKSORT sorting...", "QUICKSORT sorti", "53", "8 variables plus a 100 element array",
     "Quicksort", 1073741824},
};

TEST(Catalogue, RowsCarryTheirTextsRoutinesAndLimits) {
    for (int16_t code = 0; code < kSortCount; ++code) {
        // Names the code in a failure message, as the same expectations run for each row.
        SCOPED_TRACE(code);
        const ExpectedRow& e = kExpected[code];
        const CatalogueRow& row = catalogueRow(code);
        EXPECT_EQ(row.optionCaption, e.optionCaption);
        EXPECT_EQ(row.routine, e.routine);
        EXPECT_EQ(row.statusText, e.statusText);
        EXPECT_EQ(row.infoName, e.infoName);
        EXPECT_EQ(row.lineCount, e.lineCount);
        EXPECT_EQ(row.variables, e.variables);
        EXPECT_EQ(row.name, e.name);
        EXPECT_EQ(row.maxCount, e.maxCount);
    }
}

}  // namespace
}  // namespace pellmore::sort
