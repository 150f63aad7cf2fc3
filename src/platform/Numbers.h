// SPDX-License-Identifier: MIT
// Number <-> text conversions of the platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellmore::platform {

// The value of the number with which text begins: optional leading blanks
// and tabs, an optional sign, digits with an optional fraction, an optional
// exponent. Text after the number is ignored; text that does not begin with a
// number gives 0. Decimal digits alone convert exactly; a value too large for
// a double gives +/- infinity.
double leadingValue(std::string_view text);

// A float in the general number form: the shortest text that reads back as
// the same float, e.g. "0.0078125", "0", "1e-05".
std::string generalNumber(float value);

// An int32 as plain decimal digits, led by "-" when negative.
std::string decimalText(int32_t value);

// A count with its thousands separated by commas, for a person: "1,000,000".
std::string groupedDigits(uint64_t value);

}  // namespace pellmore::platform
