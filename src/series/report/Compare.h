// SPDX-License-Identifier: MIT
// --compare OLD NEW: how each row both runs share changed, as the ratio of
// the new median to the old with a 95 % interval and a verdict, and what
// differs in the two runs' meta (CPU, flags, version).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "series/Intervals.h"
#include "series/report/SavedRun.h"

namespace pellmore::series {

// A change smaller than this (2 %) is no change, however sure: timings on
// one machine drift by that much from one day to the next.
inline constexpr double kNoiseFraction = 0.02;

enum class Verdict { Faster, Slower, NoChange, TooFewSamples };

struct RowChange {
    SavedRowKey key;
    double oldMedian = 0, newMedian = 0;
    double ratio = 0;  // new median over old: above 1 is slower
    std::optional<Interval> ci95;
    Verdict verdict = Verdict::NoChange;
};

// Faster or slower only when the whole interval lies on that side of 1 and
// the ratio beyond the noise; nothing without an interval.
Verdict verdictOf(double ratio, const std::optional<Interval>& ci95);

// The 95 % interval of median(now) / median(old) for two runs' independent
// samples, each drawn again with replacement; nullopt when either has fewer
// than kMinIntervalSamples.
std::optional<Interval> medianRatioInterval(const std::vector<double>& old, const std::vector<double>& now,
                                            uint64_t seed = kBootstrapSeed);

struct RunComparison {
    std::vector<RowChange> changes;             // rows in both, in the new run's order
    std::vector<SavedRowKey> onlyOld, onlyNew;  // rows in one run alone
    // "cpu.model_name: \"AMD EPYC 7B13\" → \"AMD EPYC 9B14\"" for each meta
    // field that differs, leaving out what every run measures afresh (the
    // load, the clock's overhead).
    std::vector<std::string> metaDifferences;
};
RunComparison compareRuns(const SavedRun& old, const SavedRun& now);

// The report for a terminal or a file, with the two files' names.
std::string comparisonText(const RunComparison& comparison, const std::string& oldName, const std::string& newName);

}  // namespace pellmore::series
