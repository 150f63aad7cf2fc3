// SPDX-License-Identifier: MIT
// The closing summary of a series: the builds side by side and the sorts
// side by side, each as a ratio paired round by round with its interval;
// each growth exponent; the rows whose medians are unsure. First as facts,
// for the JSON objects, then as lines of text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "series/Intervals.h"
#include "series/Row.h"
#include "series/SeriesResult.h"
#include "series/Statistics.h"

namespace pellmore::series {

// a's times over b's, the two timed in the same rounds.
struct Comparison {
    RowKey a, b;
    PairedRatio ratio;
};

// A count that a growth fit leaves out, and why: below the clock floor,
// or outside --fit-from and --fit-to.
struct LeftOutCount {
    int32_t n = 0;
    std::string reason;
};

// Where a curved series' slope changes: the best fit of two lines that meet
// at the count n, when their exponents differ clearly and one line leaves
// points well off it.
struct GrowthBend {
    int32_t n = 0;
    double below = 0, above = 0;  // the exponents of the two lines
};

struct Growth {
    int build = 0, sort = 0, order = 0;
    GrowthFit fit;
    int32_t lowN = 0, highN = 0;
    // Every point of the fit lies within this factor of its line (1.07:
    // between 1/1.07 and 1.07 times the line's time).
    double withinFactor = 1;
    std::optional<GrowthBend> bend;
    std::vector<LeftOutCount> leftOut;
};

// The counts a growth fit may use, both ends included.
struct FitRange {
    int32_t from = 1, to = INT32_MAX;
};

// Fewer counts than this give no exponent.
inline constexpr size_t kFewestFitCounts = 3;
// A series is called curved when two lines fit it with exponents this far
// apart and one line leaves a point this factor or more off it.
inline constexpr double kBendExponentGap = 0.25, kBendWithinFactor = 1.15;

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
    // the clock floor and within the fit range, fitted; those timed at two
    // or more counts with too few of them, unfitted (fit.points: how many
    // there were).
    std::vector<Growth> growth, unfitted;
    double clockFloor = 0;  // the time below which a row counts for no growth
    std::vector<UnsteadyRow> unsteady;
    // Each row's cold first calls (their median) over its warm median: the
    // lowest, the middle one and the highest over the rows that have them.
    std::optional<std::array<double, 3>> firstCallRatios;
    std::optional<MachineSpeed> machine;  // none without reference timings
    std::optional<int> pinnedCpu;         // the workers' CPU, when --cpu gave one
    // The usual speed the rows' figures are at, when they are: the least
    // and the most usual reference timing of the rows (a run's later groups
    // have more of its own timings) and the recorded runs it stands on.
    struct UsualSpeed {
        double least = 0, most = 0;
        size_t recordedRuns = 0;
    };
    std::optional<UsualSpeed> usualSpeed;
    // Rows that --max-seconds stopped while they ran, with the rounds they kept.
    std::vector<std::pair<RowKey, int>> stoppedByLimit;
    size_t rowsWithoutInterval = 0;
    size_t fewestRuns = 0;  // of any row
};
// clockOverhead is the seconds one reading of the clock costs.
// references are the run's reference timings.
SummaryFacts summaryFacts(const std::vector<Row>& rows, double clockOverhead, const FitRange& fitRange = {},
                          const std::vector<ReferenceTiming>& references = {});

// The growth of these points (N and seconds, any order) with its quality
// and its bend; none for fewer than kFewestFitCounts distinct counts.
std::optional<Growth> fittedGrowth(std::vector<std::pair<double, double>> points);

// The summary's lines, each led by bullet ("  " for a terminal, "- " for
// markdown), under short headings. Empty when there is nothing to say.
std::string summaryText(const SummaryFacts& facts, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet);

}  // namespace pellmore::series
