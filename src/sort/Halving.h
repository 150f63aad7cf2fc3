// SPDX-License-Identifier: MIT
// The integer half of a positive int32 x, formed as x / 2.0 in double
// precision under the floating-point status check and converted back with
// the range check (the halving of the shell sort's gap and of the quicksort's
// lo + hi).
//
// A routine takes one CheckedHalving per call. It clears the status once;
// each halving then only reads it back afterwards, which keeps the costly
// status write out of the quicksort's per-split path. A flag found set need
// not be the halving's own: the compiler may put other floating-point
// instructions between two halvings (clang makes the floor conversion a
// packed one, whose unused lane can hold a NaN and set invalid). So a set
// flag sends the halving to the fully checked one, which clears the status,
// halves again and raises only when that sets a flag.
//
// A test of the quotient for finiteness would be as complete for this one
// expression, but timed it was not robustly faster than the status read, so
// the read stays (docs/performance.md has the figures).
#pragma once

#include <cstdint>

#include "platform/FloatCheck.h"

namespace pellmore::sort {

class CheckedHalving {
public:
    CheckedHalving() { platform::detail::clearStatus(); }

    [[gnu::always_inline]] int32_t operator()(int32_t x) const {
        double quotient = static_cast<double>(x);
        platform::detail::pin(quotient);
        quotient /= 2.0;
        platform::detail::pin(quotient);
        if (platform::detail::readStatus() & platform::detail::kTrappedFlags) [[unlikely]]
            return halveFromClearStatus(x);
        // For a positive x, as every caller passes, the quotient lies in
        // 0.5 .. 2^30: its truncation is its floor and cannot leave int32.
        // That keeps the floor's correction and range tests off the path
        // from the sum to the middle index.
        if (x > 0) [[likely]]
            return static_cast<int32_t>(quotient);
        return platform::checkedFloorToInt32(quotient);
    }

private:
    [[gnu::cold, gnu::noinline]] static int32_t halveFromClearStatus(int32_t x) { return platform::checkedHalf(x); }
};

// The unchecked reference.
struct PlainHalving {
    int32_t operator()(int32_t x) const { return static_cast<int32_t>(static_cast<double>(x) / 2.0); }
};

}  // namespace pellmore::sort
