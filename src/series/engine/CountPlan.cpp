// SPDX-License-Identifier: MIT
// The counts, by the count rule and the routines' limits, smallest first and
// once.
#include "series/engine/CountPlan.h"

#include "series/Names.h"
#include "windowless/ToolData.h"

namespace pellmore::series {

CountPlan planCounts(const std::vector<run::GivenCount>& counts, const std::vector<int>& sorts, int32_t dataCount,
                     const std::string& dataPath) {
    std::vector<int16_t> routines;  // the sorts with a limit: std::sort has none
    for (const int sort : sorts)
        if (sort != kStdSort)
            routines.push_back(static_cast<int16_t>(sort));
    CountPlan plan;
    for (const run::GivenCount& count : counts) {
        windowless::CountCheck check = windowless::checkCount(count, routines, dataCount, dataPath);
        if (check.refusals.empty())
            plan.counts.insert(check.N);
        plan.refusals.insert(plan.refusals.end(), check.refusals.begin(), check.refusals.end());
    }
    return plan;
}

std::vector<run::GivenCount> defaultCountsWithin(const std::vector<run::GivenCount>& defaultCounts, int32_t dataCount) {
    std::vector<run::GivenCount> within;
    for (const run::GivenCount& count : defaultCounts)
        if (count.N && *count.N <= dataCount)
            within.push_back(count);
    if (within.empty())
        within.push_back(run::readCount(std::to_string(dataCount)));
    return within;
}

}  // namespace pellmore::series
