// SPDX-License-Identifier: MIT
// The starting arrangements the benchmarks sort, laid out as SortValues is:
// values at 1..N, index 0 unused and 0.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

// The shipped data file's values in its order: the same splitmix64 sequence
// and seed as tools/gendata.cpp, so "random" here is the first N values of
// Pellmore.dat (and of a generated file of any size).
inline std::vector<int32_t> shippedOrder(int32_t n, uint64_t seed = 20040801ull) {
    std::vector<int32_t> v(static_cast<size_t>(n) + 1, 0);
    uint64_t state = seed;
    for (int32_t i = 1; i <= n; ++i) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        v[static_cast<size_t>(i)] = static_cast<int32_t>(static_cast<uint32_t>(z >> 32));
    }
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
