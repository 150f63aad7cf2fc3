// SPDX-License-Identifier: MIT
#include "series/engine/CountPlan.h"

#include "run/Validation.h"
#include "series/Names.h"

namespace pellmore::series {

CountPlan planCounts(const std::vector<std::string>& countTexts, const std::vector<int>& sorts, int32_t dataCount,
                     const std::string& dataPath) {
    CountPlan plan;
    for (const std::string& text : countTexts) {
        const run::RunRequest request = run::validateCount(text, dataCount);
        if (request.refusal != run::Refusal::None) {
            plan.refusals.push_back("count " + text + " refused: " + run::kRangeMessage + " (1 to " +
                                    std::to_string(dataCount) + ", the values in " + dataPath + ")");
            continue;
        }
        // A count within the data can still lie above a routine's limit.
        bool fits = true;
        for (const int sort : sorts) {
            if (sort != kStdSort && !run::routineCanSort(static_cast<int16_t>(sort), request.N)) {
                plan.refusals.push_back("count " + text +
                                        " refused: " + run::tooManyMessage(static_cast<int16_t>(sort)));
                fits = false;
            }
        }
        if (fits)
            plan.counts.insert(request.N);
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
