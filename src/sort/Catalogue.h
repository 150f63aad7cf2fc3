// SPDX-License-Identifier: MIT
// The sort catalogue: five rows keyed by the sort code 0..4, which is also
// the Index of the row's optSort button.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sort/Routines.h"

namespace pellmore::sort {

struct CatalogueRow {
    std::string_view optionCaption;  // "&" marks the access key
    Routine routine;
    std::string_view statusText;  // shown in tbAfter while the routine runs
    std::string_view infoName;    // sn
    std::string_view lineCount;   // ncl
    std::string_view variables;   // nv
    std::string_view name;        // the routine as messages name it
    int32_t maxCount;             // the largest N the routine can sort
};

inline constexpr int kSortCount = 5;
inline constexpr int16_t kNoSortType = -1;

inline constexpr std::array<CatalogueRow, kSortCount> kCatalogue{{
    {"&Selection", &SelectionSort, "SELECTION sorting...", "SELECTION sort", "12", "4 variables", "Selection sort",
     kSimpleSortMaxCount},
    {"&Bubble", &BubbleSort, "BUBBLE sorting...", "BUBBLE sorting", "14", "4 variables", "Bubble sort",
     kSimpleSortMaxCount},
    {"&Insertion", &InsertionSort, "INSERTION sorting...", "INSERTION sort", "19", "5 variables", "Insertion sort",
     kSimpleSortMaxCount},
    {"S&hell", &ShellSort, "SHELL sorting...", "SHELL sort", "24", "7 variables", "Shell sort", kShellSortMaxCount},
    {"&Quicksort", &QuickSort, "QUICKSORT sorting...", "QUICKSORT sorti", "53", "8 variables plus a 100 element array",
     "Quicksort", kQuickSortMaxCount},
}};

// The row of a sort code 0..4.
inline const CatalogueRow& catalogueRow(int16_t code) { return kCatalogue.at(static_cast<size_t>(code)); }

}  // namespace pellmore::sort
