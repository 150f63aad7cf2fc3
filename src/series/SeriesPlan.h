// SPDX-License-Identifier: MIT
// What a series is asked to run: its builds, sorts, orders, variants and
// counts, the rounds and their processes, the inputs' seed; and what
// follows from the plan alone: how many rounds share a process, how many
// runs a row makes, what its interval covers, each pass's inputs.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "series/Row.h"
#include "series/Seeds.h"

namespace pellmore::series {

// The most rounds a group has with repeatAuto; the fewest is the count that
// gives a median an interval (kMinIntervalSamples).
inline constexpr int kAutoMaxRounds = 100;

struct SeriesPlan {
    std::vector<int> builds, sorts, orders;
    std::vector<int> variants{kCheckedVariant};
    std::set<int32_t> counts;  // run smallest first
    int repeat = 10;
    bool repeatAuto = false;
    double precision = 2;  // with repeatAuto: half the median's 95 % interval, per cent
    int warmup = 1;
    bool counting = false;
    std::optional<double> maxSeconds;
    double batchTarget = 0;    // seconds one batch should take; 0 times every call alone
    double clockOverhead = 0;  // seconds one reading of the clock costs
    bool freshInputs = true;   // false: every call sorts the window's own arrangement
    uint64_t seed = 1;         // the inputs' seed
    int processes = 0;         // worker processes a group's rounds share out; 0: one per round
    // The reference timings of the recent runs pinned to the same CPU
    // (series/MachineRecord.h); given, even empty, the rows' figures are
    // at the machine's usual speed.
    std::optional<std::vector<double>> recentReferences;
};

// How many rounds of a group run in one worker process.
int roundsPerProcess(const SeriesPlan& plan);
// A call this long or longer is warmed up in its group's first process
// alone: so long a call barely feels that its process is new (its cold
// call ran within a few per cent of its warm ones), while a warm-up in
// every process would nearly double its rows' time.
inline constexpr double kWarmCallSeconds = 0.1;

// The runs a row whose calls take perCall seconds makes at least: its
// measured rounds and the warm-up passes of their processes.
int runsPerRow(const SeriesPlan& plan, double perCall);

// What the interval over a group's rounds covers, for its label: "over 10
// rounds, each in its own process", "over 10 rounds in 5 processes",
// "within one process".
std::string intervalCoverage(const SeriesPlan& plan);

// The inputs of a pass of a round (1-based; pass 0 the measured one, 1 and
// up the warm-up passes before it), the same for every row.
// windowFirst: the first call is the window's own arrangement.
InputDraw roundInputs(const SeriesPlan& plan, int round, int pass, bool windowFirst);

}  // namespace pellmore::series
