// SPDX-License-Identifier: MIT
// Selection sort: fills positions 1 .. N-1 in turn with the smallest value
// of the rest. Always N(N-1)/2 comparisons and 2(N-1) writes.
#pragma once

#include <cstdint>

#include "sort/CountedLoop.h"
#include "sort/Marks.h"

namespace pellmore::sort {

template <class A>
void selectionSortSteps(A& sv, const int32_t& N) {
    countedLoop(sv, 1, sv.sub(N, 1), [&](int32_t i) {
        PELLMORE_MARK(sv, Mark::pass, i, i);
        int32_t m = sv.get(i);
        int32_t k = i;
        PELLMORE_OPERANDS(sv, lastRead, held);
        countedLoop(sv, sv.add(i, 1), N, [&](int32_t j) {
            const int32_t v = sv.get(j);
            if (sv.less(v, m)) {  // strict: the first of equal smallest values stays
                m = v;
                k = j;
                PELLMORE_MARK(sv, Mark::minimum, k, m);
            }
        });
        // Both writes happen in every pass, also when k = i.
        sv.set(k, sv.get(i));
        sv.set(i, m);
    });
}

}  // namespace pellmore::sort
