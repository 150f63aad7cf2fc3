// SPDX-License-Identifier: MIT
// What the reference workload is, for the workers that time it and the
// reports that describe it: 2^18 steps of one dependent chain of 64-bit
// multiplies, adds and xor-shifts, with no memory traffic and no branch to
// learn, about 0.5 ms on a 3 GHz core.
#pragma once

namespace pellmore::series {

inline constexpr int kReferenceSteps = 1 << 18;
inline constexpr const char* kReferenceDescription =
    "a dependent chain of 262,144 multiply, add and xor-shift steps, compiled alike in every worker";

}  // namespace pellmore::series
