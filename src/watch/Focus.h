// SPDX-License-Identifier: MIT
// What the picture shows beside the values: the positions of the current
// comparison and write, and what the routine works on, as its marks last
// told. A slot holds 0 while it has nothing to show (positions start at 1).
#pragma once

#include <array>
#include <cstdint>

namespace pellmore::watch {

enum Slot : uint8_t {
    kComparedLeft,   // the position x of the comparison x < y, 0 when held
    kComparedRight,  // the position of y, 0 when held
    kWritten,        // the position of the last write since that comparison
    kPassPosition,   // Selection: the position being filled; Bubble: the pass's last left position
    kPass,           // the pass, from 1
    kMinimumPosition,
    kMinimumValue,
    kInsertPosition,  // where the value being inserted came from
    kInsertValue,
    kGap,
    kChain,  // the chain's first position
    kLo,
    kHi,
    kWaiting,  // ranges waiting on the quicksort's stack
    kPivotPosition,
    kPivotValue,
    kScanUp,    // the position last compared against a held value on its right: Quicksort's i, Selection's j
    kScanDown,  // the position last compared against a held value on its left: Quicksort's j
    kLine,      // the line of the steps in words that the last event belongs to
    kSlotCount
};

using Focus = std::array<int32_t, kSlotCount>;

}  // namespace pellmore::watch
