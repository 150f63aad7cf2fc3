#include "sort/Routines.h"

#include "sort/Access.h"
#include "sort/SelectionSort.h"

namespace pellmore::sort {

namespace {
auto selectionSteps = [](auto& a, const int32_t& n) { selectionSortSteps(a, n); };
}  // namespace

void SelectionSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, selectionSteps);
}

// Filled in as each routine lands.
void BubbleSort(SortValuesArray& SortValues, const int32_t& N) { SelectionSort(SortValues, N); }
void InsertionSort(SortValuesArray& SortValues, const int32_t& N) { SelectionSort(SortValues, N); }
void ShellSort(SortValuesArray& SortValues, const int32_t& N) { SelectionSort(SortValues, N); }
void QuickSort(SortValuesArray& SortValues, const int32_t& N) { SelectionSort(SortValues, N); }

}  // namespace pellmore::sort
