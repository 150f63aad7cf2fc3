// SPDX-License-Identifier: MIT
// Shell sort: insertion sorts of the chains of positions a gap apart, with
// gaps N/2, N/4, ..., 1 (each the integer half of the one before). Within
// one gap each chain is sorted completely before the next one starts.
#pragma once

#include <cstdint>
#include <limits>

#include "sort/Access.h"
#include "sort/Marks.h"

namespace pellmore::sort {

template <class A>
void shellSortSteps(A& sv, const int32_t& N) {
    const auto half = sv.halving();
    const int32_t last = N;  // taken once, as the counted loops take their bounds
    int32_t gap = last;
    PELLMORE_OPERANDS(sv, held, lastRead);
    while (gap > 1) {
        gap = half(gap);
        // The integer half of an int32 above 1 lies from 1 to 2^30 - 1. So
        // the chain's first position i <= gap steps to i + 1 and starts its
        // chain at i + gap without overflow, and every position the chain
        // reaches, at least i >= 1, steps down by gap without overflow:
        // those tests cannot fail.
        assumeWithin(gap, 1, std::numeric_limits<int32_t>::max() / 2);
        PELLMORE_MARK(sv, Mark::gap, gap);
        for (int32_t i = 1, lastChain = gap; i <= lastChain; i = sv.add(i, 1)) {
            PELLMORE_MARK(sv, Mark::chain, i);
            int32_t j = sv.add(i, gap);
            if (j > last)
                continue;
            // From j <= last - gap the step to j + gap stays within last; only the
            // step past the chain's last position can leave the int32 range,
            // and that one is tested.
            const int32_t lastBelow = sv.sub(last, gap);
            for (;; j += gap) {
                assumeAccepted(j);  // j >= i + gap
                bool done = false;
                const int32_t v = sv.get(j);
                PELLMORE_MARK(sv, Mark::insert, j, v);
                int32_t k = j;
                int32_t m = sv.sub(k, gap);
                // m >= i first: nothing below the chain's start is read.
                while (m >= i && !done) {
                    assumeAccepted(m);  // m >= i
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
                if (j > lastBelow) {
                    (void)sv.add(j, gap);
                    break;
                }
            }
        }
    }
}

}  // namespace pellmore::sort
