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
};

inline constexpr int kSortCount = 5;
inline constexpr int16_t kNoSortType = -1;

inline constexpr std::array<CatalogueRow, kSortCount> kCatalogue{{
    {"&Selection", &SelectionSort, "SELECTION sorting...", "SELECTION sort", "12", "4 variables"},
    {"&Bubble", &BubbleSort, "BUBBLE sorting...", "BUBBLE sorting", "14", "4 variables"},
    {"&Insertion", &InsertionSort, "INSERTION sorting...", "INSERTION sort", "19", "5 variables"},
    {"S&hell", &ShellSort, "SHELL sorting...", "SHELL sort", "24", "7 variables"},
    {"&Quicksort", &QuickSort, "QUICKSORT sorting...", "QUICKSORT sorti", "53", "8 variables plus a 100 element array"},
}};

// The row of a sort code 0..4.
inline const CatalogueRow& catalogueRow(int16_t code) { return kCatalogue.at(static_cast<size_t>(code)); }

}  // namespace pellmore::sort
