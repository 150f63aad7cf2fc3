// SPDX-License-Identifier: MIT
#include "series/Row.h"

#include "series/Names.h"
#include "series/NumberText.h"
#include "series/Seeds.h"

namespace pellmore::series {

// Derives two things from a row's key: the name used in notices, where the checked variant adds no
// word, and the bootstrap seed.
std::string rowName(const RowKey& key) {
    const std::string variant = key.variant == kCheckedVariant ? "" : " " + std::string(kVariants.at(key.variant));
    return buildOption(key.build) + " " + std::string(sortTitle(key.sort)) + variant + " " +
           std::string(kOrders.at(key.order)) + " N = " + groupedDigits(static_cast<uint64_t>(key.n));
}

uint64_t rowSeed(const RowKey& key) {
    uint64_t seed = 1;
    // Each step mixes into the seed so far, so reordering the parts would change the seeds.
    for (const int64_t part :
         {int64_t{key.build}, int64_t{key.sort}, int64_t{key.order}, int64_t{key.n}, int64_t{key.variant}})
        seed = mixSeeds(seed, static_cast<uint64_t>(part));
    return seed;
}

}  // namespace pellmore::series
