// SPDX-License-Identifier: MIT
// One step of a watched routine: an element read or write, a value
// comparison, or a mark by which the routine tells what it works on. An
// event is made by its kind's maker and read through decode(), the one
// place that knows which of its slots holds what.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "sort/Marks.h"

namespace pellmore::watch {

// The accesses first, then the marks in sort::Mark's order.
enum class EventKind : uint8_t { read, write, compare, pass, minimum, insert, gap, chain, range, pivot };

inline constexpr EventKind kindOf(sort::Mark mark) {
    return static_cast<EventKind>(static_cast<uint8_t>(EventKind::pass) + static_cast<uint8_t>(mark));
}

// The kinds as the exported steps spell them.
inline constexpr std::array<std::string_view, 10> kKindNames{"read",   "write", "compare", "pass",  "minimum",
                                                             "insert", "gap",   "chain",   "range", "pivot"};
inline std::string_view kindName(EventKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

// An event's fields by name, as the steps' CSV columns have them; a field
// its kind does not carry is empty.
//   read, write  position, value (a write's new value)
//   compare      the question x < y: position and value of x, position2
//                and value2 of y; a value the routine held (the pivot, the
//                smallest so far, the value being inserted) has no position
//   pass         position: the position being filled (Selection) or the
//                pass's last left position (Bubble); number: the pass
//   minimum      position and value of the smallest value so far
//   insert       position and value of the value being inserted
//   gap          number: Shell's gap
//   chain        position: the first of Shell's chain
//   range        position: lo, position2: hi, number: the ranges waiting
//   pivot        position: the middle, value: the pivot
struct EventFields {
    std::optional<int32_t> position, value, position2, value2, number;
};

class Event {
public:
    Event() = default;
    static Event read(int32_t position, int32_t value) { return {EventKind::read, position, value, 0, 0}; }
    static Event write(int32_t position, int32_t value) { return {EventKind::write, position, value, 0, 0}; }
    // x < y; a position of 0 is a held value's.
    static Event compare(int32_t xPosition, int32_t x, int32_t yPosition, int32_t y) {
        return {EventKind::compare, xPosition, x, yPosition, y};
    }
    // The mark's a, b, c as sort::Mark tells them.
    static Event mark(sort::Mark mark, int32_t a, int32_t b = 0, int32_t c = 0) { return {kindOf(mark), a, b, c, 0}; }

    EventKind kind() const { return kind_; }
    EventFields decode() const;
    bool operator==(const Event&) const = default;

private:
    Event(EventKind kind, int32_t a, int32_t b, int32_t c, int32_t d) : kind_(kind), slots_{a, b, c, d} {}

    EventKind kind_ = EventKind::read;
    std::array<int32_t, 4> slots_{};
};

}  // namespace pellmore::watch
