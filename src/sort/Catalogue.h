// SPDX-License-Identifier: MIT
// The sort catalogue: five rows keyed by the sort code, which is also the
// Index of the row's optSort button. The codes and the names on command
// lines live here alone: a sixth sort is a code, a row and its routine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sort/Routines.h"

namespace pellmore::sort {

struct CatalogueRow {
    std::string_view optionCaption;  // "&" marks the access key
    Routine routine;
    std::string_view statusText;   // shown in tbAfter while the routine runs
    std::string_view infoName;     // sn
    std::string_view lineCount;    // ncl
    std::string_view variables;    // nv
    std::string_view name;         // the routine as messages name it
    int32_t maxCount;              // the largest N the routine can sort
    std::string_view commandName;  // on command lines and in files
};

enum SortCode : int16_t { kSelectionSort, kBubbleSort, kInsertionSort, kShellSort, kQuickSort, kSortCount };
inline constexpr int16_t kNoSortType = -1;

inline constexpr std::array<CatalogueRow, kSortCount> kCatalogue{{
    {"&Selection", &SelectionSort, "SELECTION sorting...", "SELECTION sort", "12", "4 variables", "Selection sort",
     kSimpleSortMaxCount, "selection"},
    {"&Bubble", &BubbleSort, "BUBBLE sorting...", "BUBBLE sorting", "14", "4 variables", "Bubble sort",
     kSimpleSortMaxCount, "bubble"},
    {"&Insertion", &InsertionSort, "INSERTION sorting...", "INSERTION sort", "19", "5 variables", "Insertion sort",
     kSimpleSortMaxCount, "insertion"},
    {"S&hell", &ShellSort, "SHELL sorting...", "SHELL sort", "24", "7 variables", "Shell sort", kShellSortMaxCount,
     "shell"},
    {"&Quicksort", &QuickSort, "QUICKSORT sorting...", "QUICKSORT sorti", "53", "8 variables plus a 100 element array",
     "Quicksort", kQuickSortMaxCount, "quick"},
}};

// The row of a sort code.
inline const CatalogueRow& catalogueRow(int16_t code) { return kCatalogue.at(static_cast<size_t>(code)); }

}  // namespace pellmore::sort
