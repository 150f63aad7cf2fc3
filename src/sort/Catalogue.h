// SPDX-License-Identifier: MIT
// The sort catalogue: five rows keyed by the sort code, which is also the
// Index of the row's optSort button. The codes and the names on command
// lines live here alone: a sixth sort is its SortCode and its row here,
// and its routine; the compiler then names each switch that must say what
// the routine does.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/CodedRows.h"
#include "sort/Routines.h"

namespace pellmore::sort {

// The five routines, in the order of the windows' options. A switch that
// says what each routine does is over a SortCode with no default, so that
// a new routine fails to build (warnings are errors) at every such place
// until each says what it does.
enum class SortCode : int16_t { Selection, Bubble, Insertion, Shell, Quick };

struct CatalogueRow {
    SortCode code;                   // the row's place in the catalogue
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

// The codes as the numbers the windows, the tools and the worker protocol
// keep and send.
inline constexpr int16_t kSelectionSort = static_cast<int16_t>(SortCode::Selection);
inline constexpr int16_t kBubbleSort = static_cast<int16_t>(SortCode::Bubble);
inline constexpr int16_t kInsertionSort = static_cast<int16_t>(SortCode::Insertion);
inline constexpr int16_t kShellSort = static_cast<int16_t>(SortCode::Shell);
inline constexpr int16_t kQuickSort = static_cast<int16_t>(SortCode::Quick);
inline constexpr int16_t kNoSortType = -1;

// The routine a number from 0 to kSortCount - 1 names.
constexpr SortCode sortCode(int16_t number) { return static_cast<SortCode>(number); }
// After a switch over every SortCode: a number that names no routine.
[[noreturn]] inline void noSuchSort(int16_t number) {
    throw std::out_of_range("no sort has the code " + std::to_string(number));
}

inline constexpr auto kCatalogue = std::to_array<CatalogueRow>({
    {SortCode::Selection, "&Selection", &SelectionSort, "SELECTION sorting...", "SELECTION sort", "12", "4 variables",
     "Selection sort", kSimpleSortMaxCount, "selection"},
    {SortCode::Bubble, "&Bubble", &BubbleSort, "BUBBLE sorting...", "BUBBLE sorting", "14", "4 variables",
     "Bubble sort", kSimpleSortMaxCount, "bubble"},
    {SortCode::Insertion, "&Insertion", &InsertionSort, "INSERTION sorting...", "INSERTION sort", "19", "5 variables",
     "Insertion sort", kSimpleSortMaxCount, "insertion"},
    {SortCode::Shell, "S&hell", &ShellSort, "SHELL sorting...", "SHELL sort", "24", "7 variables", "Shell sort",
     kShellSortMaxCount, "shell"},
    {SortCode::Quick, "&Quicksort", &QuickSort, "QUICKSORT sorting...", "QUICKSORT sorti", "53",
     "8 variables plus a 100 element array", "Quicksort", kQuickSortMaxCount, "quick"},
});
inline constexpr int16_t kSortCount = static_cast<int16_t>(kCatalogue.size());

static_assert(platform::rowsFollowTheirCodes(kCatalogue), "the catalogue's rows are in the order of their codes");

// The row of a sort code.
inline const CatalogueRow& catalogueRow(int16_t code) { return kCatalogue.at(static_cast<size_t>(code)); }

}  // namespace pellmore::sort
