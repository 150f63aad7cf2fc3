// SPDX-License-Identifier: MIT
// Each algorithm's steps in plain words, one line a step (LitLine says
// which one an event lights), and an event or a focus in words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "watch/Event.h"
#include "watch/Focus.h"

namespace pellmore::watch {

// The lines of sort (a catalogue code), lineCount(sort) of them; the last
// one is shown at the end.
std::span<const std::string_view> stepLines(int16_t sort);

// The event in words, for the current step: "compare: is 17 (at 5) < m =
// 4? no"; a held operand goes by its name in the steps.
std::string eventWords(int16_t sort, const Event& event);

// What the routine works on, as its marks last told: "range 1..200, pivot
// 57 at 100, 2 ranges waiting".
std::string focusWords(int16_t sort, const Focus& focus, bool finished);

}  // namespace pellmore::watch
