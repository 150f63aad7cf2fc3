// SPDX-License-Identifier: MIT
// The reference workload a worker times at every round, so that a series
// sees how fast the machine itself ran while it timed the routines: 2^18
// steps of one dependent chain of 64-bit multiplies, adds and xor-shifts,
// with no memory traffic and no branch to learn, about 0.5 ms on a 3 GHz
// core. It is compiled apart with the same flags in every worker, so its
// time reads the same whichever build's worker takes it.
#pragma once

#include <cstdint>

namespace pellmore::series {

inline constexpr int kReferenceSteps = 1 << 18;
inline constexpr const char* kReferenceDescription =
    "a dependent chain of 262,144 multiply, add and xor-shift steps, compiled alike in every worker";

// The chain from start; its result keeps the compiler from dropping it.
uint64_t referenceWork(uint64_t start);
// The compiler flags it was built with.
const char* referenceFlags();

}  // namespace pellmore::series
