// SPDX-License-Identifier: MIT
// The reference workload a worker times at every round, so that a series
// sees how fast the machine itself ran while it timed the routines
// (series/ReferenceWorkload.h says what it is). It is compiled apart with
// the same flags in every worker, so its time reads the same whichever
// build's worker takes it.
#pragma once

#include <cstdint>

#include "series/ReferenceWorkload.h"

namespace pellmore::series {

// The chain from start; its result keeps the compiler from dropping it.
uint64_t referenceWork(uint64_t start);
// The compiler flags it was built with.
const char* referenceFlags();

}  // namespace pellmore::series
