// SPDX-License-Identifier: MIT
#include "series/engine/CountPlan.h"

#include "series/Names.h"
#include "windowless/ToolData.h"

namespace pellmore::series {

CountPlan planCounts(const std::vector<std::string>& countTexts, const std::vector<int>& sorts, int32_t dataCount,
                     const std::string& dataPath) {
    std::vector<int16_t> routines;  // the sorts with a limit: std::sort has none
    for (const int sort : sorts)
        if (sort != kStdSort)
            routines.push_back(static_cast<int16_t>(sort));
    CountPlan plan;
    for (const std::string& text : countTexts) {
        windowless::CountCheck check = windowless::checkCount(text, routines, dataCount, dataPath);
        if (check.refusals.empty())
            plan.counts.insert(check.N);
        plan.refusals.insert(plan.refusals.end(), check.refusals.begin(), check.refusals.end());
    }
    return plan;
}

std::vector<std::string> defaultCountsWithin(const std::vector<std::string>& defaultCounts, int32_t dataCount) {
    std::vector<std::string> within;
    for (const std::string& text : defaultCounts)
        if (std::stoll(text) <= dataCount)
            within.push_back(text);
    if (within.empty())
        within.push_back(std::to_string(dataCount));
    return within;
}

}  // namespace pellmore::series
