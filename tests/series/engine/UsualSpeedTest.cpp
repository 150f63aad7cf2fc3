// SPDX-License-Identifier: MIT
// Rows at the machine's usual speed: over a long line of seeded runs on a
// machine whose speed moves from run to run, each run's interval holds the
// median of all the runs' medians when the runs keep a record of the
// machine's speed, and misses it most of the time when they do not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "series/Averages.h"
#include "series/Intervals.h"
#include "series/MachineRecord.h"
#include "series/Names.h"
#include "series/engine/Series.h"

namespace pellmore::series {
namespace {

double normal(SplitMix64& generator) {
    const double u1 = (static_cast<double>(generator.next() >> 11) + 0.5) / 9007199254740992.0;
    const double u2 = static_cast<double>(generator.next() >> 11) / 9007199254740992.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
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

struct QuietListener : SeriesListener {
    void rowDone(const Row&) override {}
    void notice(const std::string&) override {}
    void progress(const Progress&) override {}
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
