// SPDX-License-Identifier: MIT
// Numbers as the series tool writes them: exact for machines, short for people.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Numbers.h"

namespace pellmore::series {

// The shortest text that reads back as the same double.
std::string shortestNumber(double value);
// Seconds for a person: four significant digits in s, ms, µs or ns, with a
// decimal point in every locale.
std::string humanSeconds(double seconds);
// Seconds in the unit humanSeconds would give scale, e.g. a deviation in its mean's unit.
std::string humanSeconds(double seconds, double scale);
// The same without the unit, for a pair that shows it once ("1.2 … 3.4 ms").
std::string humanSecondsNumber(double seconds, double scale);
// A number with that many decimals, or that many significant digits, as C's
// "%.*f" and "%.*g" write it, with a decimal point in every locale.
std::string fixedDecimals(double value, int decimals);
std::string significantDigits(double value, int digits);
// A half-width in per cent with one decimal: "±1.3 %".
std::string plusMinusPercent(double percent);
// A value known to lie above bound, with two decimals or as many more as it
// takes to read above bound: 1.5004 against 1.5 is "1.5004", not "1.50".
std::string decimalsAbove(double value, double bound);
// An integer with thousands separated by commas.
using platform::groupedDigits;

}  // namespace pellmore::series
