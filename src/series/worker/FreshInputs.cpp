// SPDX-License-Identifier: MIT
#include "series/worker/FreshInputs.h"

#include <utility>

#include "run/Arrangement.h"
#include "run/Pattern.h"
#include "series/Names.h"
#include "series/Seeds.h"

namespace pellmore::series {

void fillInput(platform::CheckedArray& SortValues, int32_t N, int order, const data::DataSet& data, uint64_t seed) {
    const auto code = static_cast<int16_t>(order);
    if (seed != 0 && run::isPattern(code)) {
        run::fillPattern(SortValues, N, code, static_cast<uint32_t>(seed ^ (seed >> 32)));
        return;
    }
    run::fillArrangement(SortValues, N, code, data);
    if (seed == 0 || order != kRandomOrder)
        return;
    // Fisher and Yates over the raw values: the array is in bounds by
    // construction, and the shuffle lies outside any timed interval.
    int32_t* v = SortValues.data();
    uint64_t state = seed;
    for (int32_t i = N; i > 1; --i) {
        state = mixSeeds(state, static_cast<uint64_t>(i));
        __extension__ using Wide = unsigned __int128;
        const auto j = static_cast<int32_t>((static_cast<Wide>(state) * static_cast<uint32_t>(i)) >> 64);
        std::swap(v[i], v[1 + j]);
    }
}

}  // namespace pellmore::series
