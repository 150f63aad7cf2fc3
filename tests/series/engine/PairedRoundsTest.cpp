// SPDX-License-Identifier: MIT
// The paired ratio's interval as a user relies on it: over many seeded
// series from a stand-in runner whose times follow known laws, the 95 %
// interval holds the true ratio nearly always, and narrows as 1/sqrt(R).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "series/Intervals.h"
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

}  // namespace
}  // namespace pellmore::series
