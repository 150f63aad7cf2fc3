// SPDX-License-Identifier: MIT
// The starting arrangement of a run and the preview texts of SortValues.
#pragma once

#include <cstdint>

#include "data/DataSet.h"
#include "platform/CheckedArray.h"
#include "platform/Controls.h"
#include "run/Orders.h"

namespace pellmore::run {

// At most this many values are shown before and after sorting.
inline constexpr int32_t kPreviewCount = 100;

// Appends SortValues(i) to the preview in box: ", " before every value but
// the first, then its decimal text. Reads the box's text and writes it back.
void appendPreviewValue(platform::TextBox& box, const platform::CheckedArray& SortValues, int32_t i);

// Empties box, then appends the first min(N, 100) values of SortValues.
void showPreview(platform::TextBox& box, const platform::CheckedArray& SortValues, int32_t N);

// The value at position i (1..N) of the arrangement StartOrder: the data
// file's own order, 1..N, or N-1 down to 0.
int32_t startingValue(int32_t i, int32_t N, int16_t StartOrder, const data::DataSet& dataSet);

// Fills SortValues(1..N) in the arrangement StartOrder, with no preview: a
// run that shows nothing (the series tool's, pellmore-watch's) builds its
// input this way. Beside StartOrder's three codes it takes the patterns'
// (run/Pattern.h). SortValues must already have indexes 0..N.
void fillArrangement(platform::CheckedArray& SortValues, int32_t N, int16_t StartOrder, const data::DataSet& dataSet);

// Fills SortValues(1..N) in the arrangement StartOrder (the data file's own
// order, 1..N, or N-1 down to 0) and, in the same loop, previews the first
// 100 of them in tbBefore, which it empties first. SortValues must already
// have indexes 0..N.
void fillStartingArrangement(platform::CheckedArray& SortValues, int32_t N, int16_t StartOrder,
                             const data::DataSet& dataSet, platform::TextBox& tbBefore);

}  // namespace pellmore::run
