// SPDX-License-Identifier: MIT
// The routine a worker times for a row of the five sorts, by its variant:
// the catalogue's, as the program runs it (checked); the same steps with no
// checks at all (unchecked); or the same with the subscript test at every
// element access (per-access); or std::sort for the reference row. All but
// the first are compiled here, apart from the worker's other code, with
// exactly the flags of the catalogue's routines (src/series/CMakeLists.txt),
// so the rows differ in their checks alone.
#pragma once

#include <cstdint>

#include "sort/Routines.h"

namespace pellmore::series {

// sort is a sort code of kSorts, variant a code of kVariants (std::sort has
// the checked one alone).
sort::Routine timedRoutine(int sort, int variant);

// The compiler flags these routines were built with.
const char* timedRoutineFlags();

}  // namespace pellmore::series
