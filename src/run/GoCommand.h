// SPDX-License-Identifier: MIT
// The Go command: tests the request, builds the starting arrangement, times
// the chosen sort and reports it.
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "run/MainState.h"

namespace pellmore::run {

// The controls a run reads and writes.
struct GoControls {
    platform::TextBox& tbNumIntegers;
    platform::TextBox& tbBefore;
    platform::TextBox& tbAfter;
    platform::TextBox& tbTime;
    platform::Control& optSort0;  // where a missing sort type sends the focus
    platform::Window& window;
};

// Creates SortValues with indexes 0..upper, all 0; throws OutOfMemory when
// the storage cannot be had. Tests substitute their own.
using SortValuesMaker = platform::CheckedArray (*)(int32_t upper);
platform::CheckedArray newSortValues(int32_t upper);

// The text shown when the N + 1 values of SortValues cannot be allocated.
std::string outOfMemoryMessage(int32_t N);

// The whole click handler of Go. A refused request shows its warning and
// moves the focus; a request whose working array cannot be allocated shows a
// warning and leaves the window as it was. Anything else that fails passes
// to the caller.
void runGoCommand(platform::Services& services, const GoControls& controls, MainState& state,
                  SortValuesMaker makeSortValues = &newSortValues);

}  // namespace pellmore::run
