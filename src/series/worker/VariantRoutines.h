// SPDX-License-Identifier: MIT
// The routine a worker times for a row of the five sorts, by its variant:
// the catalogue's, as the program runs it (checked); the same steps with no
// checks at all (unchecked); or the same with the subscript test at every
// element access (per-access). The last two are compiled in the worker, with
// its build's flags, so the three differ in their checks alone.
#pragma once

#include <cstdint>

#include "sort/Routines.h"

namespace pellmore::series {

// sort is a catalogue code 0..4, variant a code of kVariants.
sort::Routine variantRoutine(int sort, int variant);

}  // namespace pellmore::series
