// SPDX-License-Identifier: MIT
// What follows from a series' plan alone: rounds per process, runs per row,
// the interval's coverage and each pass's inputs.
#include "series/SeriesPlan.h"

#include <climits>

#include "series/Intervals.h"

namespace pellmore::series {

int roundsPerProcess(const SeriesPlan& plan) {
    if (plan.processes == 0)
        return 1;
    if (plan.processes == 1)
        return kAutoMaxRounds + plan.repeat;  // every round of a group
    if (plan.repeatAuto)
        return 1;
    return (plan.repeat + plan.processes - 1) / plan.processes;
}

int runsPerRow(const SeriesPlan& plan, double perCall) {
    // With repeatAuto a row makes at least the rounds that give an interval.
    const int rounds = plan.repeatAuto ? static_cast<int>(kMinIntervalSamples) : plan.repeat;
    const int perProcess = roundsPerProcess(plan);
    const int processes = perCall >= kWarmCallSeconds ? 1 : (rounds + perProcess - 1) / perProcess;
    return plan.warmup * processes + rounds;
}

std::string intervalCoverage(const SeriesPlan& plan) {
    const int perProcess = roundsPerProcess(plan);
    const std::string rounds = plan.repeatAuto ? "the rounds" : std::to_string(plan.repeat) + " rounds";
    if (perProcess == 1)
        return "over " + rounds + ", each in its own process";
    if (perProcess >= plan.repeat || plan.repeatAuto)
        return "within one process";
    return "over " + rounds + " in " + std::to_string((plan.repeat + perProcess - 1) / perProcess) + " processes";
}

InputDraw roundInputs(const SeriesPlan& plan, int round, int pass, bool windowFirst) {
    if (!plan.freshInputs)
        return {0, INT32_MAX};
    return {mixSeeds(mixSeeds(plan.seed, static_cast<uint64_t>(round)), static_cast<uint64_t>(pass)),
            windowFirst ? 1 : 0};
}

}  // namespace pellmore::series
