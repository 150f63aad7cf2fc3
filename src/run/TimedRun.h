// SPDX-License-Identifier: MIT
// The timed part of a run: the status text, the sort routine alone between
// two clock readings, then the sorted preview, the time and the clipboard.
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"
#include "platform/Controls.h"
#include "platform/Services.h"

namespace pellmore::run {

inline constexpr float kSecondsPerDay = 86400.0f;

// t2 - t1 as a 32-bit float, with a day added when the run went past
// midnight (the clock starts again at 0 then).
float elapsedSeconds(float t1, float t2);

struct TimedRunControls {
    platform::TextBox& tbAfter;
    platform::TextBox& tbTime;
    platform::Window& window;
};

// Sorts SortValues(1..N) with the routine of catalogue row SortType (0..4)
// and reports the result.
void timeSort(platform::Services& services, const TimedRunControls& controls, platform::CheckedArray& SortValues,
              const int32_t& N, int16_t SortType);

}  // namespace pellmore::run
