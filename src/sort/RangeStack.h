// SPDX-License-Identifier: MIT
// The quicksort's range stack: 101 int32 slots, indexes 0 to 100, all 0 at
// the start. It is a local object of one call, so it is obtained when the
// routine starts and released on every way out, an error included.
//
// RangeStack tests every index in line with CheckedArray's subscript test,
// in every build (always_inline holds at -O0 too).
// PlainRangeStack is the unchecked reference for benchmarks.
#pragma once

#include <array>
#include <cstdint>

#include "platform/CheckedArray.h"

namespace pellmore::sort {

inline constexpr int32_t kRangeStackUpper = 100;

class RangeStack {
public:
    [[gnu::always_inline]] int32_t get(int32_t index) const {
        platform::testSubscript(index, kSlots);
        return slots_[static_cast<uint32_t>(index)];
    }
    [[gnu::always_inline]] void set(int32_t index, int32_t value) {
        platform::testSubscript(index, kSlots);
        slots_[static_cast<uint32_t>(index)] = value;
    }

private:
    static constexpr uint32_t kSlots = kRangeStackUpper + 1;

    std::array<int32_t, kSlots> slots_{};
};

class PlainRangeStack {
public:
    int32_t get(int32_t index) const { return slots_[static_cast<uint32_t>(index)]; }
    void set(int32_t index, int32_t value) { slots_[static_cast<uint32_t>(index)] = value; }

private:
    std::array<int32_t, kRangeStackUpper + 1> slots_{};
};

}  // namespace pellmore::sort
