// SPDX-License-Identifier: MIT
// The five sort routines as the program calls them. Each sorts
// SortValues(1) .. SortValues(N) ascending in place, reads N and never
// writes it, and never touches SortValues(0).
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"

namespace pellmore::sort {

using SortValuesArray = platform::CheckedArray;

void SelectionSort(SortValuesArray& SortValues, const int32_t& N);
void BubbleSort(SortValuesArray& SortValues, const int32_t& N);
void InsertionSort(SortValuesArray& SortValues, const int32_t& N);
void ShellSort(SortValuesArray& SortValues, const int32_t& N);
void QuickSort(SortValuesArray& SortValues, const int32_t& N);

using Routine = void (*)(SortValuesArray&, const int32_t&);

// The largest N for which each routine's checked int32 arithmetic cannot
// overflow; the run refuses larger counts before it starts.
// Selection, Bubble, Insertion: a loop counter ends at N + 1.
inline constexpr int32_t kSimpleSortMaxCount = 2147483646;
// Shell: an index plus the gap reaches N + N / 2.
inline constexpr int32_t kShellSortMaxCount = 1431655765;
// Quicksort: the sum lo + hi of a range's two ends reaches 2N - 1.
inline constexpr int32_t kQuickSortMaxCount = 1073741824;

}  // namespace pellmore::sort
