// SPDX-License-Identifier: MIT
// A duration as a person reads it in notices and progress lines.
#pragma once

#include <string>

namespace pellmore::series {

// "4.2 s", "3.5 min", "1.2 h".
std::string roughDuration(double seconds);

}  // namespace pellmore::series
