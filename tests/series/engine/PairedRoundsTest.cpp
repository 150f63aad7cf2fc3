// SPDX-License-Identifier: MIT
// The intervals as a user relies on them: over many seeded series from a
// stand-in runner whose times follow known laws, the paired ratio's 95 %
// interval holds the true ratio nearly always, and narrows as 1/sqrt(R);
// rounds in their own processes hold what a process fixes; and on a machine
// whose speed moves from run to run, a run's interval holds the median of
// all the runs' medians when the runs keep a record of the machine's speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "series/Averages.h"
#include "series/Intervals.h"
#include "series/MachineRecord.h"
#include "series/Names.h"
#include "series/engine/Series.h"
#include "series/report/Summary.h"

namespace pellmore::series {
namespace {

// A standard normal draw (Box and Muller).
double normal(SplitMix64& generator) {
    const double u1 = (static_cast<double>(generator.next() >> 11) + 0.5) / 9007199254740992.0;
    const double u2 = static_cast<double>(generator.next() >> 11) / 9007199254740992.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
}

// The none build takes 4 times the fast build's time. Every round the whole
// machine runs faster or slower (a shared factor, log-normal with σ 0.3),
// and every run has its own noise on top (log-normal, σ 0.05).
class LogNormalRunner : public Runner {
public:
    explicit LogNormalRunner(uint64_t seed) : generator_(seed) {}
    double timeRun(const RowKey& key, int32_t, const InputDraw&) override {
        if (visits_++ % 2 == 0)
            roundFactor_ = std::exp(0.3 * normal(generator_));
        const double typical = key.build == kNoneBuild ? 4e-3 : 1e-3;
        return typical * roundFactor_ * std::exp(0.05 * normal(generator_));
    }
    int32_t calibrate(const RowKey&, double, const InputDraw&) override { return 1; }
    WorkCounts countRun(const RowKey&) override { return {}; }

private:
    SplitMix64 generator_;
    size_t visits_ = 0;
    double roundFactor_ = 1;
};

struct QuietListener : SeriesListener {
    void rowDone(const Row&) override {}
    void notice(const std::string&) override {}
    void progress(const Progress&) override {}
};

// Quicksort on 1,000 values in the none and fast builds, R rounds.
SeriesPlan noneAndFast(int rounds) {
    SeriesPlan plan;
    plan.builds = {kNoneBuild, kFastBuild};
    plan.sorts = {kQuickSort};
    plan.orders = {kRandomOrder};
    plan.counts = {1000};
    plan.repeat = rounds;
    return plan;
}

// The none-over-fast ratio of one seeded series of R rounds.
PairedRatio seededRatio(uint64_t seed, int rounds) {
    SeriesPlan plan = noneAndFast(rounds);
    plan.warmup = 0;
    LogNormalRunner runner(seed);
    QuietListener listener;
    const SummaryFacts facts = summaryFacts(runSeries(plan, runner, listener).rows, 0);
    EXPECT_EQ(facts.builds.size(), 1u);
    return facts.builds.at(0).ratio;
}

TEST(SeriesPairedRounds, TheIntervalHoldsTheTrueRatioAndNarrowsWithMoreRounds) {
    constexpr int kTrials = 200;
    std::map<int, double> meanWidth;
    for (const int rounds : {10, 40}) {
        SCOPED_TRACE(rounds);
        int covered = 0;
        double widths = 0;
        for (uint64_t seed = 1; seed <= kTrials; ++seed) {
            const PairedRatio r = seededRatio(seed, rounds);
            ASSERT_TRUE(r.ci95);
            covered += r.ci95->low <= 4 && 4 <= r.ci95->high;
            widths += r.ci95->high - r.ci95->low;
        }
        EXPECT_GE(covered, kTrials * 9 / 10);
        meanWidth[rounds] = widths / kTrials;
    }
    // The shared factor cancels in each round's ratio, so the interval is as
    // narrow as the runs' own noise allows, about ±5 % at 10 rounds; the
    // factor alone would scatter the ratio of the medians by ±30 % and more.
    EXPECT_LT(meanWidth[10], 4 * 0.15);
    // Four times the rounds: half the width, give or take.
    EXPECT_NEAR(meanWidth[10] / meanWidth[40], 2.0, 0.4);
}

// Each worker process runs its build at a speed of its own, as placement
// and the predictor's history make it (log-normal, σ 0.1, drawn anew for
// every build at every start), with each run's own noise on top (σ 0.02).
// The none build's true time is 4 ms, the fast build's 1 ms.
class ProcessRunner : public Runner {
public:
    explicit ProcessRunner(uint64_t seed) : generator_(seed) { startProcesses(); }
    void startProcesses() override {
        for (double& factor : processFactor_)
            factor = std::exp(0.1 * normal(generator_));
    }
    double timeRun(const RowKey& key, int32_t, const InputDraw&) override {
        const double typical = key.build == kNoneBuild ? 4e-3 : 1e-3;
        return typical * processFactor_.at(static_cast<size_t>(key.build)) * std::exp(0.02 * normal(generator_));
    }
    int32_t calibrate(const RowKey&, double, const InputDraw&) override { return 1; }
    WorkCounts countRun(const RowKey&) override { return {}; }

private:
    SplitMix64 generator_;
    std::array<double, 3> processFactor_{};
};

TEST(SeriesPairedRounds, RoundsInTheirOwnProcessesCoverWhatAProcessFixes) {
    constexpr int kTrials = 200;
    // processes 0: a process of its own for every round; 1: one for all.
    std::map<int, int> medianCovered, ratioCovered;
    for (const int processes : {0, 1}) {
        for (uint64_t seed = 1; seed <= kTrials; ++seed) {
            SeriesPlan plan = noneAndFast(10);
            plan.processes = processes;
            ProcessRunner runner(seed);
            QuietListener listener;
            const SeriesResult result = runSeries(plan, runner, listener);
            const Row& fast = result.rows.at(1);
            ASSERT_EQ(fast.key.build, kFastBuild);
            ASSERT_TRUE(fast.stats.medianCi95);
            medianCovered[processes] += fast.stats.medianCi95->low <= 1e-3 && 1e-3 <= fast.stats.medianCi95->high;
            const PairedRatio ratio = summaryFacts(result.rows, 0).builds.at(0).ratio;
            ASSERT_TRUE(ratio.ci95);
            ratioCovered[processes] += ratio.ci95->low <= 4 && 4 <= ratio.ci95->high;
        }
    }
    EXPECT_GE(medianCovered[0], kTrials * 9 / 10);
    EXPECT_GE(ratioCovered[0], kTrials * 9 / 10);
    // Within one process the interval only sees the runs' own noise, and
    // misses the true time most of the time.
    EXPECT_LT(medianCovered[1], kTrials / 2);
    EXPECT_LT(ratioCovered[1], kTrials / 2);
}

// A machine whose speed is set for a whole run (log-normal, σ 0.04, as a
// shared machine moves from one minute to the next) and wavers a little
// from round to round (σ 0.005). The routine (1 ms) and the reference
// workload (0.4 ms) both run at that speed, each call with its own noise
// (σ 0.01 and 0.002).
class DriftingMachine : public Runner {
public:
    explicit DriftingMachine(uint64_t seed) : generator_(seed), runSpeed_(std::exp(0.04 * normal(generator_))) {}
    double timeReference(int) override {
        roundSpeed_ = runSpeed_ * std::exp(0.005 * normal(generator_));
        return 4e-4 * roundSpeed_ * std::exp(0.002 * normal(generator_));
    }
    double timeRun(const RowKey&, int32_t, const InputDraw&) override {
        return 1e-3 * roundSpeed_ * std::exp(0.01 * normal(generator_));
    }
    int32_t calibrate(const RowKey&, double, const InputDraw&) override { return 1; }
    WorkCounts countRun(const RowKey&) override { return {}; }

private:
    SplitMix64 generator_;
    double runSpeed_ = 1, roundSpeed_ = 1;
};

TEST(SeriesUsualSpeed, ARunsIntervalHoldsTheNextRunsWhenTheMachineRecordIsKept) {
    constexpr int kRuns = 200;
    std::map<bool, std::vector<Row>> rowsOf;
    for (const bool recorded : {false, true}) {
        std::vector<double> record;
        for (uint64_t seed = 1; seed <= kRuns; ++seed) {
            SeriesPlan plan;
            plan.builds = {kFastBuild};
            plan.sorts = {kQuickSort};
            plan.orders = {kRandomOrder};
            plan.counts = {1000};
            plan.warmup = 0;
            if (recorded)
                plan.recentReferences =
                    std::vector<double>(record.end() - std::min<long>(kRecordRuns, std::ssize(record)), record.end());
            DriftingMachine machine(seed);
            QuietListener listener;
            const SeriesResult result = runSeries(plan, machine, listener);
            const Row& row = result.rows.at(0);
            ASSERT_TRUE(row.stats.medianCi95);
            EXPECT_EQ(row.usualReference > 0, recorded);
            record.push_back(median(row.reference));
            rowsOf[recorded].push_back(row);
        }
    }
    for (const auto& [recorded, rows] : rowsOf) {
        SCOPED_TRACE(recorded ? "with the record" : "without it");
        std::vector<double> medians;
        for (const Row& row : rows)
            medians.push_back(row.stats.median);
        const double target = median(medians);
        int held = 0;
        std::vector<double> halfWidths;
        for (const Row& row : rows) {
            held += row.stats.medianCi95->low <= target && target <= row.stats.medianCi95->high;
            halfWidths.push_back(halfWidthPercent(row.stats.median, *row.stats.medianCi95));
        }
        if (recorded) {
            EXPECT_GE(held, kRuns * 9 / 10);
            // The usual timing's own error widens the first runs' intervals
            // most, while the record holds few runs; none loses its use.
            EXPECT_LT(*std::max_element(halfWidths.begin(), halfWidths.end()), 5);
            EXPECT_LT(median(halfWidths), 3) << "an interval holding the machine's spread would be ±7.8 %";
        } else {
            EXPECT_LT(held, kRuns / 2) << "the machine's 4 % between runs is outside every run's view";
        }
    }
}

}  // namespace
}  // namespace pellmore::series
