// SPDX-License-Identifier: MIT
// One row of a series: a (build, sort, order, N, variant) and what its runs
// gave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "series/Names.h"
#include "series/Statistics.h"

namespace pellmore::series {

struct RowKey {
    int build = 0;
    int sort = 0;
    int order = 0;
    int32_t n = 0;
    int variant = kCheckedVariant;
    // NOLINTNEXTLINE(modernize-use-nullptr): clang-tidy 14 takes the defaulted <=> for a literal 0
    auto operator<=>(const RowKey&) const = default;
};

struct WorkCounts {
    uint64_t compares = 0;
    uint64_t writes = 0;
    bool operator==(const WorkCounts&) const = default;
};

struct Row {
    RowKey key;
    std::vector<double> seconds;  // each measured run's time per call, in the order taken
    Samples stats;
    std::optional<WorkCounts> counts;  // with --counts, for the five routines
    int32_t batch = 1;                 // K, the calls of one timed interval (the last one)
    // The first call in each worker process, cold, as the window's first Go
    // is: never among the seconds.
    std::vector<double> first;
    // The reference workload's seconds in the row's worker at each round,
    // one for each of the seconds.
    std::vector<double> reference;
    // The reference timing the figures in stats are scaled to, each round's
    // seconds over its reference timing times this (MachineRecord.h); 0
    // when they are of the seconds as timed.
    double usualReference = 0;
    // The usual timing's own relative error (usualReferenceError), within
    // the median's interval in stats.
    double usualError = 0;
};

// A row left out because its runs were estimated to take too long.
struct SkippedRow {
    RowKey key;
    double estimatedSeconds = 0;  // all its runs together
};

// "none bubble random N = 100,000", "fast quick unchecked random N = 10"
std::string rowName(const RowKey& key);

// The seed of a row's bootstrap, from its key: rows with as many runs do
// not share one resampling, so their intervals miss or hold independently.
uint64_t rowSeed(const RowKey& key);

}  // namespace pellmore::series
