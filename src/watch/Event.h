// SPDX-License-Identifier: MIT
// One step of a watched routine: an element read or write, a value
// comparison, or a mark by which the routine tells what it works on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "sort/Marks.h"

namespace pellmore::watch {

// The accesses first, then the marks in sort::Mark's order.
enum class EventKind : uint8_t { read, write, compare, pass, minimum, insert, gap, chain, range, pivot };

inline constexpr EventKind kindOf(sort::Mark mark) {
    return static_cast<EventKind>(static_cast<uint8_t>(EventKind::pass) + static_cast<uint8_t>(mark));
}
inline constexpr bool isMark(EventKind kind) { return kind >= EventKind::pass; }

// The kinds as the exported steps spell them.
inline constexpr std::array<std::string_view, 10> kKindNames{"read",   "write", "compare", "pass",  "minimum",
                                                             "insert", "gap",   "chain",   "range", "pivot"};
inline std::string_view kindName(EventKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

// read, write: a = the position, b = the value (written: the new one).
// compare, the question x < y: a = the position x was read from, b = x,
//   c = the position of y, d = y; a position is 0 when the value was held
//   by the routine (the pivot, the smallest so far, the value being
//   inserted) rather than read for this comparison.
// marks: a, b, c as sort::Mark tells.
struct Event {
    EventKind kind;
    int32_t a = 0, b = 0, c = 0, d = 0;
    bool operator==(const Event&) const = default;
};

}  // namespace pellmore::watch
