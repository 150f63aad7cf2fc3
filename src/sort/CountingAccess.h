// SPDX-License-Identifier: MIT
// PlainAccess that also counts value comparisons, element writes and element
// reads, for an untimed run that reports how much work a routine does on an
// input: the series tool's counts and pellmore-watch's counters. The routine
// templates are the ones the program runs; only the access differs.
#pragma once

#include <cstdint>

#include "sort/Access.h"
#include "sort/Steps.h"

namespace pellmore::sort {

struct CountingAccess : PlainAccess {
    mutable uint64_t compares = 0;
    mutable uint64_t writes = 0;
    mutable uint64_t reads = 0;

    int32_t get(int32_t i) const {
        ++reads;
        return PlainAccess::get(i);
    }
    bool less(int32_t x, int32_t y) const {
        ++compares;
        return x < y;
    }
    void set(int32_t i, int32_t v) const {
        ++writes;
        PlainAccess::set(i, v);
    }
};

using CountingSteps = Steps<CountingAccess>;

// The steps of each catalogue row, in catalogue order, with the counting
// access.
inline constexpr const auto& kCountingSteps = kSteps<CountingAccess>;

}  // namespace pellmore::sort
