// SPDX-License-Identifier: MIT
// Bubble sort: passes over the unsorted front exchanging neighbours out of
// order; pass p carries the p-th largest value to position N - p + 1. Stops
// after the first pass without an exchange, or after pass N, which compares
// nothing.
#pragma once

#include <cstdint>

#include "sort/Marks.h"

namespace pellmore::sort {

template <class A>
void bubbleSortSteps(A& sv, const int32_t& N) {
    bool sorted = false;
    int32_t p = 0;
    while (p < N && !sorted) {
        sorted = true;
        p = sv.add(p, 1);
        const int32_t last = sv.sub(N, p);
        PELLMORE_MARK(sv, Mark::pass, last, p);
        PELLMORE_OPERANDS(sv, lastRead, readBefore);
        for (int32_t j = 1; j <= last; j = sv.add(j, 1)) {
            const int32_t next = sv.add(j, 1);
            const int32_t left = sv.get(j);
            const int32_t right = sv.get(next);
            if (sv.less(right, left)) {  // left > right, strict: equal neighbours stay
                const int32_t t = left;
                sv.set(j, right);
                sv.set(next, t);
                sorted = false;
            }
        }
    }
}

}  // namespace pellmore::sort
