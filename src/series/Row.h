// SPDX-License-Identifier: MIT
// One row of a series: a (build, sort, order, N) and what its runs gave.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "series/Statistics.h"

namespace pellmore::series {

struct RowKey {
    int build = 0;
    int sort = 0;
    int order = 0;
    int32_t n = 0;
    bool operator==(const RowKey&) const = default;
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
    int32_t batch = 1;                 // K, the calls of one timed interval
};

// A row left out because its runs were estimated to take too long.
struct SkippedRow {
    RowKey key;
    double estimatedSeconds = 0;  // all its runs together
};

// "none bubble random N = 100,000"
std::string rowName(const RowKey& key);

}  // namespace pellmore::series
