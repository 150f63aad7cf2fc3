// SPDX-License-Identifier: MIT
// The seeds a series draws from. Every arrangement a run sorts comes from
// the run's seed, the round, the pass within the round and the call's place
// in its batch; each row's and each ratio's bootstrap from its own seed.
// splitmix64's finaliser mixes them, so that near seeds give unrelated
// draws, and the same seeds give the same draws on every machine.
#pragma once

#include <cstdint>

namespace pellmore::series {

inline constexpr uint64_t mixSeeds(uint64_t a, uint64_t b) {
    uint64_t z = a + 0x9E3779B97F4A7C15u * (b + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// What one request's calls sort: the first windowCalls of them the window's
// own arrangement, every later call i a fresh one drawn from
// callSeed(draw, i). --inputs fixed makes every call the window's.
struct InputDraw {
    uint64_t seed = 0;
    int32_t windowCalls = 0;
    bool operator==(const InputDraw&) const = default;
};

// The arrangement seed of call i of a draw: 0 for the window's own, never 0
// otherwise.
inline constexpr uint64_t callSeed(const InputDraw& draw, int32_t call) {
    if (call < draw.windowCalls)
        return 0;
    const uint64_t seed = mixSeeds(draw.seed, static_cast<uint64_t>(call));
    return seed == 0 ? 1 : seed;
}

}  // namespace pellmore::series
