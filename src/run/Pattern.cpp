// SPDX-License-Identifier: MIT
// Five further starting patterns, for pellmore-watch and the series tool's
// `--order`.
#include "run/Pattern.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>

namespace pellmore::run {

namespace {

// The one generator of the patterns that scramble: minstd_rand's sequence is
// fixed by the language, so every machine builds the same pattern.
constexpr uint32_t kPatternSeed = 1997;
constexpr int32_t kFewUniqueValues = 5;
constexpr int32_t kSawtoothRuns = 4;
constexpr int32_t kValuesPerExchange = 50;

// Spreads levels 0 to 4 over 1 to N: for N = 100 they give 1, 25, 50, 75 and 100. The 64-bit level
// keeps the product from overflowing.
int32_t fewUniqueValue(int64_t level, int32_t N) {
    return static_cast<int32_t>(1 + level * (N - 1) / (kFewUniqueValues - 1));
}

}  // namespace

void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern) {
    fillPattern(SortValues, N, pattern, kPatternSeed);
}

void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern, uint32_t seed) {
    // minstd_rand takes a seed from 1 to its modulus less one; any other
    // seed is folded into that range.
    const auto folded = static_cast<uint32_t>(seed % (std::minstd_rand::modulus - 1));
    std::minstd_rand random(folded == 0 ? std::minstd_rand::modulus - 1 : folded);
    const auto position = [&random, N] { return static_cast<int32_t>(1 + random() % static_cast<uint32_t>(N)); };
    switch (static_cast<ArrangementCode>(pattern)) {
    case ArrangementCode::Random:
    case ArrangementCode::Ascending:
    case ArrangementCode::Descending:
        break;  // the window's own orders, filled by fillArrangement
    case ArrangementCode::Equal:
        for (int32_t i = 1; i <= N; ++i)
            SortValues(i) = static_cast<int32_t>((int64_t{N} + 1) / 2);
        break;
    case ArrangementCode::FewUnique: {
        // The levels first; a level the draws missed takes the place of the
        // first level drawn twice, so there are five whenever N >= 5.
        std::array<int32_t, kFewUniqueValues> drawn{};
        for (int32_t i = 1; i <= N; ++i) {
            SortValues(i) = static_cast<int32_t>(random() % kFewUniqueValues);
            ++drawn[static_cast<size_t>(SortValues(i))];
        }
        for (int32_t level = 0; level < kFewUniqueValues && N >= kFewUniqueValues; ++level) {
            for (int32_t i = 1; drawn[static_cast<size_t>(level)] == 0; ++i) {
                if (drawn[static_cast<size_t>(SortValues(i))] > 1) {
                    --drawn[static_cast<size_t>(SortValues(i))];
                    SortValues(i) = level;
                    ++drawn[static_cast<size_t>(level)];
                }
            }
        }
        for (int32_t i = 1; i <= N; ++i)
            SortValues(i) = fewUniqueValue(SortValues(i), N);
        break;
    }
    case ArrangementCode::OrganPipe: {
        const int32_t rising = N - N / 2;
        for (int32_t i = 1; i <= N; ++i)
            SortValues(i) = static_cast<int32_t>(i <= rising ? 2 * int64_t{i} - 1 : 2 * (int64_t{N} - i + 1));
        break;
    }
    case ArrangementCode::Sawtooth: {
        const int64_t run = std::max<int64_t>(2, (int64_t{N} + kSawtoothRuns - 1) / kSawtoothRuns);
        for (int32_t i = 1; i <= N; ++i)
            SortValues(i) = static_cast<int32_t>(1 + (i - 1) % run * N / run);
        break;
    }
    case ArrangementCode::NearlySorted:
        for (int32_t i = 1; i <= N; ++i)
            SortValues(i) = i;
        for (int32_t e = std::max(1, N / kValuesPerExchange); e > 0; --e) {
            const int32_t a = position();
            const int32_t b = position();
            std::swap(SortValues(a), SortValues(b));
        }
        break;
    }
}

}  // namespace pellmore::run
