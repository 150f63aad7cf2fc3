// SPDX-License-Identifier: MIT
// The tool's standard streams, kept as a good command-line program keeps
// them: descriptors 0 to 2 open before any socket or pipe can take one of
// their numbers, and stdout checked at the end, so that results lost to a
// full disk or a closed descriptor are a failure and not a success.
#pragma once

#include <string>

namespace pellmore::series {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, and
// remembers whether stdout was.
void openStandardDescriptors();

// Flushes stdout: the reason, naming stdout, when anything written to it
// was lost (also when it was closed at start); empty when all went out.
std::string flushStandardOutput();

// Flushes and closes stdout, with the same answer, except that a loss that
// flushStandardOutput has already told of is not told again.
std::string closeStandardOutput();

}  // namespace pellmore::series
