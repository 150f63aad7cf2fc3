// SPDX-License-Identifier: MIT
// The failure that ends a series with status 1.
#pragma once

#include <stdexcept>

namespace pellmore::series {

// A worker that cannot be started or ends early, a routine whose result is
// wrong, or a plot that cannot be written; what() says which.
class SeriesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace pellmore::series
