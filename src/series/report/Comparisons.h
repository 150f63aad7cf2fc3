// SPDX-License-Identifier: MIT
// A paired ratio said in words, as the summary prints it: "none is 4.08×
// slower than fast, 95 % interval 3.91–4.27".
#pragma once

#include <string>
#include <string_view>

#include "series/Intervals.h"

namespace pellmore::series {

// The summary's lines fit this many columns.
inline constexpr size_t kSummaryColumns = 100;

// ratio is a's times over b's, round by round: above 1, a is the slower.
std::string comparisonWords(std::string_view a, std::string_view b, const PairedRatio& ratio);

// A figure with three significant digits, and no exponent: 4.08, 10.7, 123.
std::string ratioDigits(double value);

// line as one line when it fits kSummaryColumns, else broken after its
// first ": ", the rest on a second line under indent.
std::string fittedLine(const std::string& line, const std::string& indent);

}  // namespace pellmore::series
