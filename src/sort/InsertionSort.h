// SPDX-License-Identifier: MIT
// Insertion sort in two phases. The first brings the smallest value to
// position 1; it then stops every shift of the second, which inserts the
// values from position 3 on into the sorted part to their left, so the
// shifting loop needs no test against the start of the array.
#pragma once

#include <cstdint>

#include "sort/Access.h"
#include "sort/CountedLoop.h"
#include "sort/Marks.h"

namespace pellmore::sort {

template <class A>
void insertionSortSteps(A& sv, const int32_t& N) {
    // The smallest value to position 1; strict, so the first of equal
    // smallest values is taken. Both writes happen also when k = 1.
    int32_t m = sv.get(1);
    int32_t k = 1;
    PELLMORE_OPERANDS(sv, lastRead, held);
    countedLoop(sv, 2, N, [&](int32_t i) {
        const int32_t x = sv.get(i);
        if (sv.less(x, m)) {
            m = x;
            k = i;
            PELLMORE_MARK(sv, Mark::minimum, k, m);
        }
    });
    sv.set(k, sv.get(1));
    sv.set(1, m);

    // Position 2 is already in order behind position 1.
    PELLMORE_OPERANDS(sv, held, lastRead);
    countedLoop(sv, 3, N, [&](int32_t i) {
        const int32_t v = sv.get(i);
        PELLMORE_MARK(sv, Mark::insert, i, v);
        int32_t j = i;
        for (;;) {
            const int32_t before = sv.sub(j, 1);
            const int32_t w = sv.get(before);
            assumeAccepted(before);  // so the next j - 1 cannot overflow
            if (!sv.less(v, w))      // an equal value stops the shift
                break;
            sv.set(j, w);
            j = before;
        }
        sv.set(j, v);  // also when nothing was shifted
    });
}

}  // namespace pellmore::sort
