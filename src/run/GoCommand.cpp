// SPDX-License-Identifier: MIT
// The Go command from request to report.
#include "run/GoCommand.h"

#include "platform/Error.h"
#include "platform/Numbers.h"
#include "run/Arrangement.h"
#include "run/TimedRun.h"
#include "run/Validation.h"

namespace pellmore::run {

platform::CheckedArray newSortValues(int32_t upper) { return platform::CheckedArray(upper); }

std::string outOfMemoryMessage(int32_t N) {
    return "There is not enough memory to sort " + platform::decimalText(N) +
           " integers. Please enter a smaller number.";
}

namespace {

void warn(platform::Services& services, const std::string& text) {
    services.messageBox(text, platform::MessageIcon::Warning, platform::kMessageTitle);
}

}  // namespace

void runGoCommand(platform::Services& services, const GoControls& controls, MainState& state,
                  SortValuesMaker makeSortValues) {
    const RunRequest request = validateRequest(controls.tbNumIntegers.text(), state.dataSet.DataCount, state.SortType);
    switch (request.refusal) {
    case Refusal::Range:
        warn(services, kRangeMessage);
        controls.tbNumIntegers.setFocus();
        return;
    case Refusal::NoSortType:
        warn(services, kNoSortTypeMessage);
        controls.optSort0.setFocus();
        return;
    case Refusal::TooMany:
        warn(services, tooManyMessage(state.SortType));
        controls.tbNumIntegers.setFocus();
        return;
    case Refusal::None:
        break;
    }
    const int32_t N = request.N;

    // The new array is had before anything on screen changes, so a failed
    // allocation leaves the window as it was. The old one goes first to make
    // room for it; nothing reads it between runs.
    state.SortValues = platform::CheckedArray();
    try {
        state.SortValues = makeSortValues(N);
    } catch (const platform::Error& error) {
        if (error.kind() != platform::ErrorKind::OutOfMemory)
            throw;
        warn(services, outOfMemoryMessage(N));
        return;
    }

    fillStartingArrangement(state.SortValues, N, state.StartOrder, state.dataSet, controls.tbBefore);
    timeSort(services, {controls.tbAfter, controls.tbTime, controls.window}, state.SortValues, N, state.SortType);
}

}  // namespace pellmore::run
