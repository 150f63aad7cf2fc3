// SPDX-License-Identifier: MIT
// The values a run starts from, built as the series tool builds them.
#include "watch/Input.h"

#include "platform/CheckedArray.h"
#include "run/Arrangement.h"

namespace pellmore::watch {

std::vector<int32_t> startingValues(int16_t arrangement, int32_t N, const data::DataSet& data) {
    platform::CheckedArray SortValues(N);
    run::fillArrangement(SortValues, N, arrangement, data);
    return {SortValues.data() + 1, SortValues.data() + 1 + N};
}

}  // namespace pellmore::watch
