// SPDX-License-Identifier: MIT
// Further starting arrangements beside the three of the window, for
// pellmore-watch and the series tool's --order: five patterns, each
// deterministic, on the scale of the ascending arrangement (values 1 to N).
// Their codes and names are in run/Orders.h.
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"
#include "run/Orders.h"

namespace pellmore::run {

// Fills SortValues(1..N) with the pattern; SortValues must already have
// indexes 0..N.
void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern);
// The same with the scrambling patterns (few-unique, nearly-sorted) drawn
// from seed instead of their fixed one, for a fresh input of the same kind;
// the others are as they always are.
void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern, uint32_t seed);

}  // namespace pellmore::run
