// SPDX-License-Identifier: MIT
// The tests a Go request passes before a run starts: the count text must
// name a count from 1 to DataCount, and a sort type must be chosen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellmore::run {

inline constexpr const char* kRangeMessage = "Please enter a number in the range given";
inline constexpr const char* kNoSortTypeMessage = "Please select a Sort Type before clicking 'Go'";

// The warning for a count above the limit of the routine of SortType.
std::string tooManyMessage(int16_t SortType);

enum class Refusal {
    None,        // accepted
    Range,       // the count text is too long or its value out of range
    NoSortType,  // no sort type chosen yet
    TooMany,     // more values than the chosen routine can sort
};

struct RunRequest {
    Refusal refusal = Refusal::Range;
    int32_t N = 0;  // the accepted count when refusal is None
};

// The count box's own tests: the length test, the conversion and the range
// test, in that order. Never throws: a value outside int32 after rounding
// (say "1e20") is refused like any count out of range.
RunRequest validateCount(std::string_view countText, int32_t DataCount);

// True when the routine of SortType can sort N values.
bool routineCanSort(int16_t SortType, int32_t N);

// validateCount, then the sort-type test and the chosen routine's limit; the
// first that fails decides.
RunRequest validateRequest(std::string_view countText, int32_t DataCount, int16_t SortType);

}  // namespace pellmore::run
