// SPDX-License-Identifier: MIT
// Numbers as the series tool writes them: exact for machines, short for people.
#pragma once

#include <cstdint>
#include <string>

namespace pellmore::series {

// The shortest text that reads back as the same double.
std::string shortestNumber(double value);
// Seconds for a person: four significant digits in s, ms or us.
std::string humanSeconds(double seconds);
// Seconds in the unit humanSeconds would give scale, e.g. a deviation in its mean's unit.
std::string humanSeconds(double seconds, double scale);
// An integer with thousands separated by commas.
std::string groupedDigits(uint64_t value);

}  // namespace pellmore::series
