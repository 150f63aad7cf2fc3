// SPDX-License-Identifier: MIT
#include "watch/Event.h"

namespace pellmore::watch {

namespace {

using Field = std::optional<int32_t> EventFields::*;

// What each of an event's four slots holds, by kind, in EventKind's order.
constexpr std::array<std::array<Field, 4>, kKindNames.size()> kLayout{{
    {&EventFields::position, &EventFields::value},                                                 // read
    {&EventFields::position, &EventFields::value},                                                 // write
    {&EventFields::position, &EventFields::value, &EventFields::position2, &EventFields::value2},  // compare
    {&EventFields::position, &EventFields::number},                                                // pass
    {&EventFields::position, &EventFields::value},                                                 // minimum
    {&EventFields::position, &EventFields::value},                                                 // insert
    {&EventFields::number},                                                                        // gap
    {&EventFields::position},                                                                      // chain
    {&EventFields::position, &EventFields::position2, &EventFields::number},                       // range
    {&EventFields::position, &EventFields::value},                                                 // pivot
}};

}  // namespace

EventFields Event::decode() const {
    EventFields fields;
    const std::array<Field, 4>& layout = kLayout[static_cast<size_t>(kind_)];
    for (size_t slot = 0; slot < layout.size(); ++slot)
        if (layout[slot])
            fields.*layout[slot] = slots_[slot];
    // A compared value the routine held was read from no position for it.
    if (kind_ == EventKind::compare) {
        if (fields.position == 0)
            fields.position.reset();
        if (fields.position2 == 0)
            fields.position2.reset();
    }
    return fields;
}

}  // namespace pellmore::watch
