// SPDX-License-Identifier: MIT
// The closing summary of a series: the builds side by side, the sorts side
// by side, and each growth exponent, as lines of text.
#pragma once

#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// A row left out because its runs were estimated to take too long.
struct SkippedRow {
    RowKey key;
    double estimatedSeconds = 0;  // all its runs together
};

// The summary's lines, each led by bullet ("  " for a terminal, "- " for
// markdown), under short headings. Empty when there is nothing to compare.
std::string summaryText(const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet);

// "4.2 s", "3.5 min", "1.2 h": a duration for a person.
std::string roughDuration(double seconds);

// "none bubble random N = 100,000"
std::string rowName(const RowKey& key);

}  // namespace pellmore::series
