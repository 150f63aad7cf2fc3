// SPDX-License-Identifier: MIT
// The starting arrangements by code and name: the window's three orders
// (the StartOrder codes of its option buttons), then the patterns that
// pellmore-watch and the series tool add. One code names any arrangement
// everywhere: in the windows, the worker protocol, the series tool and the
// watch. A new arrangement is its ArrangementCode and its row here, and its
// filling in run/Pattern.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/CodedRows.h"

namespace pellmore::run {

// Every arrangement of the values a run starts from. A switch that fills
// or describes each one is over an ArrangementCode with no default, so that
// a new arrangement fails to build at every such place until it is filled.
enum class ArrangementCode : int16_t {
    Random,
    Ascending,
    Descending,
    Equal,
    FewUnique,
    OrganPipe,
    Sawtooth,
    NearlySorted
};
// The codes as the numbers the windows, the tools and the worker protocol
// keep and send.
inline constexpr int16_t kRandomOrder = static_cast<int16_t>(ArrangementCode::Random);
inline constexpr int16_t kAscendingOrder = static_cast<int16_t>(ArrangementCode::Ascending);
inline constexpr int16_t kDescendingOrder = static_cast<int16_t>(ArrangementCode::Descending);
inline constexpr int16_t kEqual = static_cast<int16_t>(ArrangementCode::Equal);
inline constexpr int16_t kFewUnique = static_cast<int16_t>(ArrangementCode::FewUnique);
inline constexpr int16_t kOrganPipe = static_cast<int16_t>(ArrangementCode::OrganPipe);
inline constexpr int16_t kSawtooth = static_cast<int16_t>(ArrangementCode::Sawtooth);
inline constexpr int16_t kNearlySorted = static_cast<int16_t>(ArrangementCode::NearlySorted);

// The window's own orders come first; the patterns follow them.
inline constexpr int16_t kWindowOrderCount = kEqual;

struct ArrangementName {
    ArrangementCode code;          // the row's place in kArrangements
    std::string_view name;         // on command lines and in files
    std::string_view description;  // for help texts
};

// Every arrangement by its code.
inline constexpr auto kArrangements = std::to_array<ArrangementName>({
    {ArrangementCode::Random, "random", "the data file's own order"},
    {ArrangementCode::Ascending, "ascending", "1 to N"},
    {ArrangementCode::Descending, "descending", "N-1 down to 0"},
    {ArrangementCode::Equal, "equal", "every value the same, (N+1)/2"},
    {ArrangementCode::FewUnique, "few-unique", "five distinct values from 1 to N in a fixed scrambled order"},
    {ArrangementCode::OrganPipe, "organ-pipe",
     "the odd values rising, then the even ones falling: 1, 3, 5, ..., 6, 4, 2"},
    {ArrangementCode::Sawtooth, "sawtooth",
     "rising runs a quarter of N long (two values at least), each from 1 towards N"},
    {ArrangementCode::NearlySorted, "nearly-sorted",
     "1 to N with N/50 exchanges (one at least) of two positions drawn from a fixed seed"},
});
inline constexpr int16_t kArrangementCount = static_cast<int16_t>(kArrangements.size());

static_assert(platform::rowsFollowTheirCodes(kArrangements), "the arrangements' rows are in the order of their codes");

inline bool isPattern(int16_t code) { return code >= kWindowOrderCount && code < kArrangementCount; }

// The code of an arrangement's name.
inline std::optional<int16_t> arrangementCode(std::string_view name) {
    for (size_t i = 0; i < kArrangements.size(); ++i)
        if (kArrangements[i].name == name)
            return static_cast<int16_t>(i);
    return std::nullopt;
}

}  // namespace pellmore::run
