// SPDX-License-Identifier: MIT
// Further starting arrangements beside the three of the window, for
// pellmore-watch and the series tool's --order: five patterns, each
// deterministic, on the scale of the ascending arrangement (values 1 to N).
// Their codes follow StartOrder's three, so one code names any arrangement.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/CheckedArray.h"

namespace pellmore::run {

enum PatternCode : int16_t { kEqual = 3, kFewUnique = 4, kOrganPipe = 5, kSawtooth = 6, kNearlySorted = 7 };

inline constexpr int kArrangementCount = 8;

struct ArrangementName {
    std::string_view name;         // on command lines and in files
    std::string_view description;  // for help texts
};

// Every arrangement by its code: StartOrder's three, then the patterns.
inline constexpr std::array<ArrangementName, kArrangementCount> kArrangements{{
    {"random", "the data file's own order"},
    {"ascending", "1 to N"},
    {"descending", "N-1 down to 0"},
    {"equal", "every value the same, (N+1)/2"},
    {"few-unique", "five distinct values from 1 to N in a fixed scrambled order"},
    {"organ-pipe", "the odd values rising, then the even ones falling: 1, 3, 5, ..., 6, 4, 2"},
    {"sawtooth", "rising runs a quarter of N long (two values at least), each from 1 towards N"},
    {"nearly-sorted", "1 to N with N/50 exchanges (one at least) of two positions drawn from a fixed seed"},
}};

inline bool isPattern(int16_t code) { return code >= kEqual && code < kArrangementCount; }

// The code of an arrangement's name.
std::optional<int16_t> arrangementCode(std::string_view name);

// Fills SortValues(1..N) with the pattern; SortValues must already have
// indexes 0..N.
void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern);
// The same with the scrambling patterns (few-unique, nearly-sorted) drawn
// from seed instead of their fixed one, for a fresh input of the same kind;
// the others are as they always are.
void fillPattern(platform::CheckedArray& SortValues, int32_t N, int16_t pattern, uint32_t seed);

}  // namespace pellmore::run
