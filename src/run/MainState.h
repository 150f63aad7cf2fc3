// SPDX-License-Identifier: MIT
// The state the main window holds for its lifetime, zero when it is created.
#pragma once

#include <cstdint>

#include "data/DataSet.h"
#include "platform/CheckedArray.h"

namespace pellmore::run {

struct MainState {
    data::DataSet dataSet;              // DataCount and DataValues, from the loader
    platform::CheckedArray SortValues;  // the working array of the last accepted run
    int16_t SortType = 0;               // -1 none chosen, 0..4 a catalogue row
    int16_t StartOrder = 0;             // 0 random order, 1 ascending, 2 descending
};

}  // namespace pellmore::run
