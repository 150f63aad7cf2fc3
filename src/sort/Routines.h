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

}  // namespace pellmore::sort
