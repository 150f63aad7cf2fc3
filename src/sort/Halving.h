// SPDX-License-Identifier: MIT
// The integer half of an int32 x, formed as x / 2.0 in double precision and
// floored back to int32 (the halving of the shell sort's gap and of the
// quicksort's lo + hi).
//
// It tests neither the floating-point status nor the conversion's range,
// because neither test can fail for any int32 x: the conversion to double is
// exact (|x| < 2^31 fits the 53-bit significand), and dividing by 2, a power
// of two, is exact and stays within 2^30, so the halving can raise none of
// invalid operation, division by zero and overflow; its floor lies between
// -2^30 and 2^30 - 1, inside int32. The routines' checked and unchecked
// steps therefore share this one halving.
#pragma once

#include <cstdint>

namespace pellmore::sort {

struct Halving {
    [[gnu::always_inline]] int32_t operator()(int32_t x) const {
        const double quotient = static_cast<double>(x) / 2.0;
        const auto whole = static_cast<int32_t>(quotient);  // truncates toward zero
        // Every caller passes a positive x, whose truncation is its floor;
        // a negative odd x needs the floor one lower.
        if (x >= 0) [[likely]]
            return whole;
        return whole > quotient ? whole - 1 : whole;
    }
};

}  // namespace pellmore::sort
