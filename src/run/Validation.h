// SPDX-License-Identifier: MIT
// The tests a Go request passes before a run starts: the count text must
// name a count from 1 to DataCount, and a sort type must be chosen.
#pragma once

#include <cstdint>
#include <optional>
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

// The count box's text tests: the length test and the conversion. The
// count the text names, or none when the text is refused whatever the data:
// too long, or a value outside int32 after rounding (say "1e20").
std::optional<int32_t> countOfText(std::string_view countText);

// The range test on a count the text tests gave: 1 to DataCount.
RunRequest validateCount(std::optional<int32_t> N, int32_t DataCount);

// The count box's own tests: the text tests, then the range test. Never
// throws: a text the conversion refuses is refused like any count out of
// range.
RunRequest validateCount(std::string_view countText, int32_t DataCount);

// A count as a command line wrote it, read once by the text tests: its
// text, which the messages quote as written, and the count it names.
struct GivenCount {
    std::string text;
    std::optional<int32_t> N;  // none: refused whatever the data
    bool operator==(const GivenCount&) const = default;
};
GivenCount readCount(std::string text);

// True when the routine of SortType can sort N values.
bool routineCanSort(int16_t SortType, int32_t N);

// validateCount, then the sort-type test and the chosen routine's limit; the
// first that fails decides.
RunRequest validateRequest(std::string_view countText, int32_t DataCount, int16_t SortType);

}  // namespace pellmore::run
