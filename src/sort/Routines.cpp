// SPDX-License-Identifier: MIT
#include "sort/Routines.h"

#include "sort/Access.h"
#include "sort/BubbleSort.h"
#include "sort/InsertionSort.h"
#include "sort/QuickSort.h"
#include "sort/SelectionSort.h"
#include "sort/ShellSort.h"

namespace pellmore::sort {

// Every routine touches only positions 1 to N, so runChecked proves that
// range once per call.
void SelectionSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { selectionSortSteps(a, n); });
}

void BubbleSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { bubbleSortSteps(a, n); });
}

void InsertionSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { insertionSortSteps(a, n); });
}

void ShellSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { shellSortSteps(a, n); });
}

void QuickSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { quickSortSteps(a, n); });
}

}  // namespace pellmore::sort
