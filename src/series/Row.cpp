// SPDX-License-Identifier: MIT
#include "series/Row.h"

#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

// Joins build option, sort title, order and digit-grouped N into the name that the engine's
// notices show for a row.
std::string rowName(const RowKey& key) {
    return std::string(kBuilds.at(key.build).option) + " " + std::string(sortTitle(key.sort)) + " " +
           std::string(kOrders.at(key.order)) + " N = " + groupedDigits(static_cast<uint64_t>(key.n));
}

}  // namespace pellmore::series
