// SPDX-License-Identifier: MIT
// Quicksort without recursion. Each range is split around the value at its
// middle position by two scans that move towards each other; one part is
// saved on the range stack and the routine goes on at once with the other,
// which holds at most half the range. So at most floor(log2 N) ranges wait
// at any time and the stack index never passes 2 * floor(log2 N) (60 for
// the largest int32 N) of the stack's 100 usable entries.
//
// A saved range takes two entries: its first position at an odd index and
// its last position at the even index above it; entry 0 is never used, and
// top (the index of the last saved entry) is always even.
#pragma once

#include <cstdint>

#include "sort/Access.h"
#include "sort/Marks.h"

namespace pellmore::sort {

// The most ranges that can wait: floor(log2 N) for the largest int32 N.
inline constexpr int32_t kMostWaiting = 30;

template <class A>
void quickSortSteps(A& sv, const int32_t& N) {
    auto stack = sv.rangeStack();
    const auto half = sv.halving();
    int32_t top = 2;
    stack.set(1, 1);
    stack.set(2, N);
    while (top > 0) {
        // top is even, so at least 2, and at most 2 * 30 (see above): the
        // stack's index tests cannot fail, nor can top - 1 and top - 2.
        assumeWithin(top, 2, kMostWaiting * 2);
        int32_t hi = stack.get(top);
        int32_t lo = stack.get(sv.sub(top, 1));
        top = sv.sub(top, 2);
        while (lo < hi) {
            PELLMORE_MARK(sv, Mark::range, lo, hi, top / 2);
            int32_t i = lo;
            int32_t j = hi;
            const int32_t mid = half(sv.add(lo, hi));
            const int32_t p = sv.get(mid);
            PELLMORE_MARK(sv, Mark::pivot, mid, p);
            // The pivot element stops both first scans; afterwards the values
            // just exchanged do, so neither scan leaves lo..hi. The rising
            // scan's i + 1 therefore has no overflow test: it steps only past
            // a value below p, below that stop, so i + 1 <= hi <= N.
            PELLMORE_OPERANDS(sv, lastRead, held);
            while (sv.less(sv.get(i), p))
                ++i;
            PELLMORE_OPERANDS(sv, held, lastRead);
            while (sv.less(p, sv.get(j))) {
                assumeAccepted(j);
                j = sv.sub(j, 1);
            }
            while (i < sv.sub(j, 1)) {
                const int32_t t = sv.get(i);
                sv.set(i, sv.get(j));
                sv.set(j, t);
                i = sv.add(i, 1);
                j = sv.sub(j, 1);
                PELLMORE_OPERANDS(sv, lastRead, held);
                while (sv.less(sv.get(i), p))
                    ++i;  // stops at or below hi, as above
                PELLMORE_OPERANDS(sv, held, lastRead);
                while (sv.less(p, sv.get(j))) {
                    assumeAccepted(j);
                    j = sv.sub(j, 1);
                }
            }
            // Adjacent scans exchange and cross; scans on one position (a
            // value equal to p) only cross.
            if (i <= j) {
                if (i < j) {
                    const int32_t t = sv.get(i);
                    sv.set(i, sv.get(j));
                    sv.set(j, t);
                }
                i = sv.add(i, 1);
                j = sv.sub(j, 1);
            }
            // Save the larger part and go on with the smaller one. A range
            // split with w ranges waiting holds at most N / 2^w values, and
            // it holds two or more, so 2^(w + 1) <= N < 2^31 and w + 1 <= 30:
            // the push's indexes top + 1 and top + 2 stay within the stack.
            assumeWithin(top, 0, (kMostWaiting - 1) * 2);
            if (j < mid) {
                stack.set(sv.add(top, 1), i);
                top = sv.add(top, 2);
                stack.set(top, hi);
                hi = j;
            } else {
                stack.set(sv.add(top, 1), lo);
                top = sv.add(top, 2);
                stack.set(top, j);
                lo = i;
            }
        }
    }
}

}  // namespace pellmore::sort
