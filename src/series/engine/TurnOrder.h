// SPDX-License-Identifier: MIT
// Who goes first. When n contenders (builds, or the sorts of one case) take
// turns round after round, round r starts with contender r mod n and the
// others follow in order, so over n rounds each one meets the machine first
// once and none always finds it cold or warm.
#pragma once

#include <cstddef>

namespace pellmore::series {

// The contender that takes turn k (0-based) of round r.
constexpr size_t contenderOfTurn(size_t round, size_t turn, size_t contenders) { return (round + turn) % contenders; }

}  // namespace pellmore::series
