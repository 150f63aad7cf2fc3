// SPDX-License-Identifier: MIT
// The five entry points the program calls, each proving its index range
// once, and the routines' count limits.
#include "sort/Routines.h"

#include "sort/Access.h"
#include "sort/BubbleSort.h"
#include "sort/InsertionSort.h"
#include "sort/QuickSort.h"
#include "sort/SelectionSort.h"
#include "sort/ShellSort.h"

namespace pellmore::sort {

// Each routine starts on a 128-byte boundary in every build. The same
// machine code runs at different speeds at different offsets, so this keeps
// a routine's layout its own: the same in the windowed program as in the
// series tool's worker of that build, whatever code the linker put before
// it. -falign-functions does it only for code optimised for speed (and the
// build asks for 64 bytes); GCC ignores that flag for code optimised for
// size, but not this attribute. The helpers the compiler keeps out of line
// are this file's too and follow the routines in the same order. It costs
// at most 127 bytes of padding per routine (kRoutineAlignment, Access.h),
// and as much for each function of steps that it calls.

// Every routine touches only positions 1 to N, so runChecked proves that
// range once per call.
[[gnu::aligned(kRoutineAlignment)]] void SelectionSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { selectionSortSteps(a, n); });
}

[[gnu::aligned(kRoutineAlignment)]] void BubbleSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { bubbleSortSteps(a, n); });
}

[[gnu::aligned(kRoutineAlignment)]] void InsertionSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { insertionSortSteps(a, n); });
}

[[gnu::aligned(kRoutineAlignment)]] void ShellSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { shellSortSteps(a, n); });
}

[[gnu::aligned(kRoutineAlignment)]] void QuickSort(SortValuesArray& SortValues, const int32_t& N) {
    runChecked(SortValues, N, 1, N, [](auto& a, const int32_t& n) { quickSortSteps(a, n); });
}

}  // namespace pellmore::sort
