// SPDX-License-Identifier: MIT
// The counts a series runs, from the command line's: each by the count
// box's rule against the values loaded and by the limit of every sort asked
// for, before anything is timed; then smallest first, each once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "run/Validation.h"

namespace pellmore::series {

struct CountPlan {
    std::set<int32_t> counts;
    // One message per refused count (and sort whose limit it passes), in the
    // command line's order; the series runs only when there is none.
    std::vector<std::string> refusals;
};

// counts as Options gives them; dataPath names the data file in a refusal.
CountPlan planCounts(const std::vector<run::GivenCount>& counts, const std::vector<int>& sorts, int32_t dataCount,
                     const std::string& dataPath);

// The counts of the series run when none is given: those of the default
// range that the data holds, or the data's count when it holds fewer than
// the first.
std::vector<run::GivenCount> defaultCountsWithin(const std::vector<run::GivenCount>& defaultCounts, int32_t dataCount);

}  // namespace pellmore::series
