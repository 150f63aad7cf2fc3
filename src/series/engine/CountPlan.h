// SPDX-License-Identifier: MIT
// The counts a series runs, from the command line's: each by the count
// box's rule against the values loaded and by the limit of every sort asked
// for, before anything is timed; then smallest first, each once.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace pellmore::series {

struct CountPlan {
    std::set<int32_t> counts;
    // One message per refused count (and sort whose limit it passes), in the
    // command line's order; the series runs only when there is none.
    std::vector<std::string> refusals;
};

// countTexts as Options gives them; dataPath names the data file in a refusal.
CountPlan planCounts(const std::vector<std::string>& countTexts, const std::vector<int>& sorts, int32_t dataCount,
                     const std::string& dataPath);

// The counts of the series run when none is given, as texts: those of the
// default range that the data holds, or the data's count when it holds
// fewer than the first.
std::vector<std::string> defaultCountsWithin(const std::vector<std::string>& defaultCounts, int32_t dataCount);

}  // namespace pellmore::series
