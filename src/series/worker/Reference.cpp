// SPDX-License-Identifier: MIT
#include "series/worker/Reference.h"

namespace pellmore::series {

[[gnu::noinline]] uint64_t referenceWork(uint64_t start) {
    // The start is made odd, so 2 and 3 run the same chain.
    uint64_t x = start | 1;
    for (int i = 0; i < kReferenceSteps; ++i) {
        // Each step needs the x of the step before, so the multiplications cannot overlap.
        x = x * 0x9E3779B97F4A7C15u + static_cast<uint64_t>(i);
        x ^= x >> 29;
    }
    return x;
}

const char* referenceFlags() { return PELLMORE_SERIES_OBJECT_FLAGS; }

}  // namespace pellmore::series
