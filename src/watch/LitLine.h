// SPDX-License-Identifier: MIT
// Which line of an algorithm's steps in words an event belongs to, worked
// out from the run's own focus: the routine's marks and the event itself.
// The model keeps the line; StepWords only gives each line its text.
#pragma once

#include <cstdint>

#include "watch/Event.h"
#include "watch/Focus.h"

namespace pellmore::watch {

// How many lines sort's steps have; the last one is shown at the end.
int32_t lineCount(int16_t sort);

// The line that event belongs to, given the focus before it.
int32_t lineOf(int16_t sort, const Event& event, const Focus& before);

}  // namespace pellmore::watch
