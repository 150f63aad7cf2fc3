// SPDX-License-Identifier: MIT
// --compare OLD NEW: how each row both runs share changed, as the ratio of
// the new median to the old with a 95 % interval and a verdict, and what
// differs in the two runs' meta (CPU, flags, version).
//
// A whole machine runs faster or slower from one hour to the next (25 % in
// seven minutes, measured), so each change is told relative to the
// machine's speed, as the runs' reference timings give it; beyond
// kMachineDriftFraction apart, or on different data, or where a run does
// not record either, no row gets a faster or slower verdict, and the report
// says why. The interval draws both runs' rounds again, so it is as wide
// as the rounds of each run spread, which with a process for every round
// includes what a process fixes.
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
// Two runs whose machine speeds differ by more than this (5 %) get no
// verdicts: the reference timings of one run spread by about that much.
inline constexpr double kMachineDriftFraction = 0.05;

enum class Verdict { Faster, Slower, NoChange, TooFewSamples, NotComparable };

struct RowChange {
    RowKey key;
    double oldMedian = 0, newMedian = 0;
    double ratio = 0;  // new median over old, over the machine's ratio: above 1 is slower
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
    // The median of each run's reference timings, 0 where it has none, and
    // the new over the old, by which every change is divided.
    double oldReference = 0, newReference = 0;
    double machineRatio = 1;
    // Why no row has a faster or slower verdict; empty when they may.
    std::string noVerdicts;
    std::vector<RowChange> changes;        // rows in both, in the new run's order
    std::vector<RowKey> onlyOld, onlyNew;  // rows in one run alone
    // "cpu.model_name: \"AMD EPYC 7B13\" → \"AMD EPYC 9B14\"" for each meta
    // field that differs, leaving out what every run measures afresh (the
    // load, the clock's overhead).
    std::vector<std::string> metaDifferences;
};
RunComparison compareRuns(const SavedRun& old, const SavedRun& now);

// The report for a terminal or a file, with the two files' names.
std::string comparisonText(const RunComparison& comparison, const std::string& oldName, const std::string& newName);

}  // namespace pellmore::series
