// SPDX-License-Identifier: MIT
// The closing summary of a series: the builds side by side, the sorts side
// by side, and each growth exponent, as lines of text.
#pragma once

#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// The summary's lines, each led by bullet ("  " for a terminal, "- " for
// markdown), under short headings. Empty when there is nothing to compare.
std::string summaryText(const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet);

}  // namespace pellmore::series
