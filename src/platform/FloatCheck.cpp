// SPDX-License-Identifier: MIT
#include "platform/FloatCheck.h"

#include <cmath>

namespace pellmore::platform {

std::optional<int32_t> roundToInt32(double d) {
    if (!(d > -2147483649.0 && d < 2147483648.0))  // also rejects NaN
        return std::nullopt;
    // The default rounding mode is to nearest, ties to even.
    double r = std::nearbyint(d);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace pellmore::platform
