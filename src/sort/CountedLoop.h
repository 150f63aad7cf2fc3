// SPDX-License-Identifier: MIT
// A counted loop "for x from a to b": the bounds are taken once, no
// iteration runs when a > b, and x = x + 1 follows each iteration.
//
// Below b the step x + 1 cannot overflow, so it is a plain increment; only
// the step after the last iteration (x = b) can, when b is the largest
// int32, and that one goes through the access's checked add. An overflow
// thus still fails at exactly the step that overflows, while the hot loop
// carries no test of its own beyond the bound.
#pragma once

#include <cstdint>

namespace pellmore::sort {

template <class A, class Body>
[[gnu::always_inline]] inline void countedLoop(A& sv, int32_t a, int32_t b, Body&& body) {
    if (a > b)
        return;
    for (int32_t x = a;; ++x) {
        body(x);
        if (x == b)
            break;
    }
    (void)sv.add(b, 1);
}

}  // namespace pellmore::sort
