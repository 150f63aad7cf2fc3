// SPDX-License-Identifier: MIT
// The benchmark's data set as the loader leaves it in the main window.
#pragma once

#include <cstdint>

#include "platform/CheckedArray.h"

namespace pellmore::data {

struct DataSet {
    int32_t DataCount = 0;
    // The fields in file order at 1..DataCount; index 0 holds 0 and is
    // never used.
    platform::CheckedArray DataValues;
};

}  // namespace pellmore::data
