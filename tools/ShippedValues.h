// SPDX-License-Identifier: MIT
// The sequence of values the shipped "Pellmore.dat" holds, in its order:
// splitmix64 from a fixed seed, each value the high 32 bits of one draw.
// splitmix64 is small, fast and fully specified, so the values never depend
// on a standard library's distribution and the same seed gives the same file
// on every machine. tools/gendata.cpp writes them; the benchmarks sort them.
#pragma once

#include <cstdint>

namespace pellmore::tools {

inline constexpr uint64_t kShippedSeed = 20040801ull;

class ShippedValues {
public:
    explicit ShippedValues(uint64_t seed = kShippedSeed) : state_(seed) {}

    int32_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int32_t>(static_cast<uint32_t>(z >> 32));
    }

private:
    uint64_t state_;
};

}  // namespace pellmore::tools
