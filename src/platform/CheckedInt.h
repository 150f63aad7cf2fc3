// SPDX-License-Identifier: MIT
// Checked 32-bit signed arithmetic: on overflow the operation throws and its
// result is never stored.
#pragma once

#include <cstdint>

#include "platform/Error.h"

namespace pellmore::platform {

inline int32_t checkedAdd(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
        raiseOverflow();
    return r;
}

inline int32_t checkedSub(int32_t a, int32_t b) {
    int32_t r;
    if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
        raiseOverflow();
    return r;
}

}  // namespace pellmore::platform
