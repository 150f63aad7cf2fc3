// SPDX-License-Identifier: MIT
// The closing summary of a series: the builds side by side and the sorts
// side by side, each as a ratio paired round by round with its interval;
// each growth exponent; the rows whose medians are unsure. First as facts,
// for the JSON objects, then as lines of text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "series/Intervals.h"
#include "series/Row.h"
#include "series/Statistics.h"
#include "series/engine/Series.h"

namespace pellmore::series {

// a's times over b's, the two timed in the same rounds.
struct Comparison {
    RowKey a, b;
    PairedRatio ratio;
};

struct Growth {
    int build = 0, sort = 0, order = 0;
    GrowthFit fit;
    int32_t lowN = 0, highN = 0;
};

struct UnsteadyRow {
    RowKey key;
    std::string reason;
};

// How the machine's own speed moved during the run: the reference
// workload's timings (every worker, every round) around their median, and
// those beyond kMachineRoundFraction of it, each with its change.
inline constexpr double kMachineRoundFraction = 0.05;
struct MachineSpeed {
    double median = 0;
    double lowest = 0, highest = 0;  // the timings' least and greatest change, as fractions
    size_t timings = 0;
    std::vector<std::pair<ReferenceTiming, double>> beyond;
};

struct SummaryFacts {
    // Each build against the fast build (or the first one timed) of its
    // sort, order and N; each sort against the fastest of its build,
    // order and N.
    std::vector<Comparison> builds, sorts;
    // Each unchecked and per-access row against the checked one of its
    // build, sort, order and N.
    std::vector<Comparison> variants;
    // Every checked (build, sort, order) with three or more counts above
    // the clock floor.
    std::vector<Growth> growth;
    double clockFloor = 0;  // the time below which a row counts for no growth
    std::vector<UnsteadyRow> unsteady;
    // Each row's cold first calls (their median) over its warm median: the
    // lowest, the middle one and the highest over the rows that have them.
    std::optional<std::array<double, 3>> firstCallRatios;
    std::optional<MachineSpeed> machine;  // none without reference timings
    size_t rowsWithoutInterval = 0;
    size_t fewestRuns = 0;  // of any row
};
// clockOverhead is the seconds one reading of the clock costs.
// references are the run's reference timings.
SummaryFacts summaryFacts(const std::vector<Row>& rows, double clockOverhead,
                          const std::vector<ReferenceTiming>& references = {});

// The summary's lines, each led by bullet ("  " for a terminal, "- " for
// markdown), under short headings. Empty when there is nothing to say.
std::string summaryText(const SummaryFacts& facts, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet);

}  // namespace pellmore::series
