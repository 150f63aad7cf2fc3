// SPDX-License-Identifier: MIT
// A check for tables indexed by an enum code: each row names its own code
// and stands at that code's place, so that a code is its row's index.
#pragma once

#include <cstddef>

namespace pellmore::platform {

template <typename Rows>
constexpr bool rowsFollowTheirCodes(const Rows& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (static_cast<size_t>(rows[i].code) != i)
            return false;
    return true;
}

}  // namespace pellmore::platform
