// SPDX-License-Identifier: MIT
// The values a watched run starts from, built as the series tool builds
// them: the data file's order, ascending or descending as Go builds them, or
// one of the patterns.
#pragma once

#include <cstdint>
#include <vector>

#include "data/DataSet.h"

namespace pellmore::watch {

// The largest N the window takes. The random order also needs that many
// values in the data file.
inline constexpr int32_t kMostValues = 10000;

// SortValues(1..N) of the arrangement (a code of run/Pattern.h).
std::vector<int32_t> startingValues(int16_t arrangement, int32_t N, const data::DataSet& data);

}  // namespace pellmore::watch
