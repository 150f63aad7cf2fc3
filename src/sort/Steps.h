// SPDX-License-Identifier: MIT
// The five routines' steps in catalogue order, for any access: the one list
// that counting, the tests and the benchmarks index by sort code.
// kSteps<PlainAccess>[code] is that routine with no checks. The program's
// entry points (Routines.cpp) call their steps directly, so the code they
// ship does not go through this table.
#pragma once

#include <array>
#include <cstdint>

#include "sort/BubbleSort.h"
#include "sort/Catalogue.h"
#include "sort/InsertionSort.h"
#include "sort/QuickSort.h"
#include "sort/SelectionSort.h"
#include "sort/ShellSort.h"

namespace pellmore::sort {

template <class Access>
using Steps = void (*)(Access&, const int32_t&);

template <class Access>
inline constexpr std::array<Steps<Access>, kSortCount> kSteps{
    &selectionSortSteps<Access>, &bubbleSortSteps<Access>, &insertionSortSteps<Access>,
    &shellSortSteps<Access>,     &quickSortSteps<Access>,
};

// Runs the steps of sort code `code` (0..4) by a direct call rather than
// through kSteps: a function whose address the table takes is optimised
// on its own before it is inlined, and so may come out differently from
// the same steps that the program's entry points call by name.
template <size_t code, class Access>
inline void callSteps(Access& a, const int32_t& N) {
    static_assert(code < kSortCount);
    if constexpr (code == 0)
        selectionSortSteps(a, N);
    else if constexpr (code == 1)
        bubbleSortSteps(a, N);
    else if constexpr (code == 2)
        insertionSortSteps(a, N);
    else if constexpr (code == 3)
        shellSortSteps(a, N);
    else
        quickSortSteps(a, N);
}

// The steps of a sort code 0..4.
template <class Access>
Steps<Access> stepsOf(int16_t code) {
    return kSteps<Access>.at(static_cast<size_t>(code));
}

}  // namespace pellmore::sort
