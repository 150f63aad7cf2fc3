// SPDX-License-Identifier: MIT
// The values a watched run starts from: built as the series tool builds
// them (the data file's order, ascending or descending as Go builds them,
// or one of the patterns), 1 to N shuffled, or values a student typed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataSet.h"
#include "run/Pattern.h"

namespace pellmore::watch {

// The largest N the window takes. The random order also needs that many
// values in the data file.
inline constexpr int32_t kMostValues = 10000;

// The watch's arrangements beyond run/'s: 1 to N in a shuffled order, the
// window's first choice, whose small distinct values a class can read.
inline constexpr int16_t kShuffled = run::kArrangementCount;
inline constexpr int kWatchArrangementCount = run::kArrangementCount + 1;
inline constexpr run::ArrangementName kShuffledName{static_cast<run::ArrangementCode>(kShuffled), "shuffled",
                                                    "1 to N in an order drawn from a fixed seed"};

// The name of any of the watch's arrangements, and the code of a name.
const run::ArrangementName& watchArrangement(int16_t code);
std::optional<int16_t> watchArrangementCode(std::string_view name);

// Values by position as the routines index SortValues, from 1 to N; slot 0
// is there but unused. The watch keeps its values so from the arrangement
// to the routine's outcome.
using SortValues = std::vector<int32_t>;

// SortValues(1..N) of the arrangement.
SortValues startingValues(int16_t arrangement, int32_t N, const data::DataSet& data);

// Values typed or pasted ("5 3 8 1 9"), read as the data file is read, with
// its messages; error is empty when they are good.
struct OwnValues {
    SortValues values{0};  // 1..N as given
    std::string error;
};
OwnValues readOwnValues(std::string_view text);

}  // namespace pellmore::watch
