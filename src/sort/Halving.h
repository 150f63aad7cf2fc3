// The integer half of a positive int32 x, formed as x / 2.0 in double
// precision under the floating-point status check and converted back with
// the range check (the halving of the shell sort's gap and of the quicksort's
// lo + hi).
//
// A routine takes one CheckedHalving per call. It clears the status once;
// each halving then only reads it back afterwards. Nothing else in a routine
// does floating-point arithmetic, so the invalid, division-by-zero and
// overflow flags stay clear between halvings unless a halving sets one, and
// that halving raises at once. This keeps the costly status write out of the
// quicksort's per-split path.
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
            platform::raiseFloatingPoint();
        return platform::checkedFloorToInt32(quotient);
    }
};

// The unchecked reference.
struct PlainHalving {
    int32_t operator()(int32_t x) const { return static_cast<int32_t>(static_cast<double>(x) / 2.0); }
};

}  // namespace pellmore::sort
