// SPDX-License-Identifier: MIT
// The starting arrangements the benchmarks sort, laid out as SortValues is:
// values at 1..N, index 0 unused and 0.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ShippedValues.h"

namespace pellmore::bench {

enum class Arrangement { Random, Ascending, Descending };

inline std::string_view arrangementName(Arrangement a) {
    switch (a) {
    case Arrangement::Random:
        return "random";
    case Arrangement::Ascending:
        return "ascending";
    case Arrangement::Descending:
        return "descending";
    }
    return "?";
}

// The shipped data file's values in its order (tools/ShippedValues.h), so
// "random" here is the first N values of Pellmore.dat (and of a generated
// file of any size).
inline std::vector<int32_t> shippedOrder(int32_t n) {
    std::vector<int32_t> v(static_cast<size_t>(n) + 1, 0);
    tools::ShippedValues values;
    for (int32_t i = 1; i <= n; ++i)
        v[static_cast<size_t>(i)] = values.next();
    return v;
}

// Random as above; ascending 1..N; descending N-1 down to 0.
inline std::vector<int32_t> arrangement(Arrangement a, int32_t n) {
    if (a == Arrangement::Random)
        return shippedOrder(n);
    std::vector<int32_t> v(static_cast<size_t>(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i)
        v[static_cast<size_t>(i)] = a == Arrangement::Ascending ? i : n - i;
    return v;
}

}  // namespace pellmore::bench
