// SPDX-License-Identifier: MIT
// After every timed call: are the values the routine leaves the values it
// was given, in ascending order? Order alone would pass a routine that wrote
// all zeros, so the values are also compared, as a multiset, by a
// fingerprint taken before the call: their count and the sum of a strong
// mix of each value, which does not depend on where a value lies.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellmore::series {

struct ValuesFingerprint {
    int32_t count = 0;
    uint64_t mixedSum = 0;
    bool operator==(const ValuesFingerprint&) const = default;
};

// splitmix64's finaliser: every bit of the value moves every bit of the mix.
inline uint64_t mixValue(int32_t value) {
    uint64_t z = static_cast<uint32_t>(value) + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The fingerprint of values[1..count].
inline ValuesFingerprint fingerprintOf(const int32_t* values, int32_t count) {
    ValuesFingerprint f{count, 0};
    for (int32_t i = 1; i <= count; ++i)
        f.mixedSum += mixValue(values[i]);
    return f;
}

// What is wrong with values[0..N] after routine sorted them, or an empty
// text: index 0 must still be 0, 1..N must ascend and hold the values that
// before describes.
inline std::string resultFault(const int32_t* values, int32_t N, const ValuesFingerprint& before,
                               std::string_view routine) {
    if (values[0] != 0 || !std::is_sorted(values + 1, values + N + 1))
        return "the values were not in ascending order after " + std::string(routine);
    if (fingerprintOf(values, N) != before)
        return std::string(routine) + " lost or changed values: the sorted values are not the ones it was given";
    return {};
}

}  // namespace pellmore::series
