// SPDX-License-Identifier: MIT
// What a series gives back: its rows, the rows it skipped, each group's
// rounds and why they stopped, the rows that left the rotation early, and
// the reference workload's timings.
#pragma once

#include <cstdint>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// How many rounds a group of rows (an order and N) had, and why no more:
// with repeatAuto, the most any of its rows had, and the reason of its rows
// (precision when all reached it).
enum class StopReason { Repeat, Precision, MaxSeconds, RoundLimit };
struct GroupRounds {
    int order = 0;
    int32_t n = 0;
    int rounds = 0;
    StopReason reason = StopReason::Repeat;
    double widestPercent = 0;  // the widest median interval's half-width at the end
};

// With repeatAuto: how many rounds a row had before it left the rotation,
// and why.
struct RowRounds {
    RowKey key;
    int rounds = 0;
    StopReason reason = StopReason::Precision;
    double percent = 0;  // its median interval's half-width then
};

// The reference workload's time in a build's worker at a round of a group.
struct ReferenceTiming {
    int order = 0;
    int32_t n = 0;
    int round = 0;  // 1-based
    int build = 0;
    double seconds = 0;
};

struct SeriesResult {
    std::vector<Row> rows;
    std::vector<ReferenceTiming> references;
    std::vector<SkippedRow> skipped;
    std::vector<GroupRounds> groups;
    std::vector<RowRounds> rowStops;  // in the order the rows left
};

}  // namespace pellmore::series
