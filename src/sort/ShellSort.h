// SPDX-License-Identifier: MIT
// Shell sort: insertion sorts of the chains of positions a gap apart, with
// gaps N/2, N/4, ..., 1 (each the integer half of the one before). Within
// one gap each chain is sorted completely before the next one starts.
#pragma once

#include <cstdint>

#include "sort/Marks.h"

namespace pellmore::sort {

template <class A>
void shellSortSteps(A& sv, const int32_t& N) {
    const auto half = sv.halving();
    int32_t gap = N;
    PELLMORE_OPERANDS(sv, held, lastRead);
    while (gap > 1) {
        gap = half(gap);
        PELLMORE_MARK(sv, Mark::gap, gap);
        for (int32_t i = 1, lastChain = gap; i <= lastChain; i = sv.add(i, 1)) {
            PELLMORE_MARK(sv, Mark::chain, i);
            int32_t j = sv.add(i, gap);
            while (j <= N) {
                bool done = false;
                const int32_t v = sv.get(j);
                PELLMORE_MARK(sv, Mark::insert, j, v);
                int32_t k = j;
                int32_t m = sv.sub(k, gap);
                // m >= i first: nothing below the chain's start is read.
                while (m >= i && !done) {
                    const int32_t w = sv.get(m);
                    if (sv.less(v, w)) {  // strict: an equal value stops the shift
                        sv.set(k, w);
                        k = m;
                        m = sv.sub(m, gap);
                    } else {
                        done = true;
                    }
                }
                sv.set(k, v);  // also when nothing was shifted
                j = sv.add(j, gap);
            }
        }
    }
}

}  // namespace pellmore::sort
