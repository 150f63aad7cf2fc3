// SPDX-License-Identifier: MIT
// The watch window's start, as the window tests choose it.
#pragma once

#include "watch/qt/WatchWindow.h"

namespace pellmore::watch::qt {

// Sort, arrangement and N to start with.
inline StartChoice chosen(int16_t sort, int16_t order, int32_t count) {
    StartChoice choice;
    choice.sort = sort;
    choice.order = order;
    choice.count = count;
    return choice;
}

}  // namespace pellmore::watch::qt
