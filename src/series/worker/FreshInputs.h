// SPDX-License-Identifier: MIT
// The arrangement one call of a timed run sorts. A processor learns the
// branches of an input it sorts again and again, so every call gets an
// arrangement of its own of the row's kind, drawn from a seed: "random" a
// shuffle of the data file's first N values, the scrambling patterns
// (few-unique, nearly-sorted) scrambled from that seed, the rest (ascending,
// descending, equal, organ-pipe, sawtooth) as they always are. Seed 0 is
// the window's own arrangement, exactly as Go builds it.
#pragma once

#include <cstdint>

#include "data/DataSet.h"
#include "platform/CheckedArray.h"

namespace pellmore::series {

// Fills SortValues(1..N), which must have indexes 0..N, with the
// arrangement order drawn from seed (0: the window's own).
void fillInput(platform::CheckedArray& SortValues, int32_t N, int order, const data::DataSet& data, uint64_t seed);

}  // namespace pellmore::series
