// SPDX-License-Identifier: MIT
// A row's key, counts and samples, `SkippedRow`, `rowName`.
#include "series/Row.h"

#include "series/Names.h"
#include "series/NumberText.h"

namespace pellmore::series {

std::string rowName(const RowKey& key) {
    const std::string variant = key.variant == kCheckedVariant ? "" : " " + std::string(kVariants.at(key.variant));
    return std::string(kBuilds.at(key.build).option) + " " + std::string(sortTitle(key.sort)) + variant + " " +
           std::string(kOrders.at(key.order)) + " N = " + groupedDigits(static_cast<uint64_t>(key.n));
}

}  // namespace pellmore::series
