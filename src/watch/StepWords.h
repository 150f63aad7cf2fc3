// SPDX-License-Identifier: MIT
// Each algorithm's steps in plain words, one line a step, and which line an
// event belongs to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "watch/Event.h"
#include "watch/Focus.h"

namespace pellmore::watch {

// The lines of sort (a catalogue code); the last one is shown at the end.
std::span<const std::string_view> stepLines(int16_t sort);

// The line that event belongs to, given the focus before it.
int32_t lineOf(int16_t sort, const Event& event, const Focus& before);

// The event in words, for the current step: "compare: is 17 (at 5) < 4?".
std::string eventWords(int16_t sort, const Event& event);

// What the routine works on, as its marks last told: "range 1..200, pivot
// 57 at 100, 2 ranges waiting".
std::string focusWords(int16_t sort, const Focus& focus, bool finished);

}  // namespace pellmore::watch
