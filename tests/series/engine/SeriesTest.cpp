// SPDX-License-Identifier: MIT
// The engine with a stand-in runner: which runs it makes in which order,
// what it hands on when, and what it leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "series/Names.h"
#include "series/engine/Series.h"

namespace pellmore::series {
namespace {

// Answers each run with a time from a table (default 1 ms more for every
// run) and logs it with its inputs; calibrates each sort to its batch from
// another table; counts the times it starts fresh processes.
struct FakeRunner : Runner {
    std::vector<RowKey> runs;
    std::vector<int32_t> batches;
    std::vector<InputDraw> inputs;
    std::vector<RowKey> calibrated;
    std::vector<size_t> runsBeforeCalibration;
    std::vector<RowKey> counted;
    std::vector<size_t> processStarts;                // the runs made before each start
    std::map<std::pair<int, int>, double> secondsOf;  // (build, sort) -> seconds
    std::map<int, int32_t> batchOf;                   // sort -> K
    double timeRun(const RowKey& key, int32_t batch, const InputDraw& draw) override {
        runs.push_back(key);
        batches.push_back(batch);
        inputs.push_back(draw);
        const auto it = secondsOf.find({key.build, key.sort});
        return it == secondsOf.end() ? 1e-3 * static_cast<double>(runs.size()) : it->second;
    }
    int32_t calibrate(const RowKey& key, double, const InputDraw&) override {
        calibrated.push_back(key);
        runsBeforeCalibration.push_back(runs.size());
        const auto it = batchOf.find(key.sort);
        return it == batchOf.end() ? 1 : it->second;
    }
    void startProcesses() override { processStarts.push_back(runs.size()); }
    double timeReference(int build) override { return 1e-3 * (build + 1); }
    WorkCounts countRun(const RowKey& key) override {
        counted.push_back(key);
        return {static_cast<uint64_t>(key.n) * 10, static_cast<uint64_t>(key.sort)};
    }
};

// Logs what the engine reports, and how many runs had been made by then.
struct FakeListener : SeriesListener {
    FakeRunner* runner;
    std::vector<std::pair<Row, size_t>> rows;
    std::vector<std::string> notices;
    std::vector<Progress> progressLog;
    void rowDone(const Row& row) override { rows.emplace_back(row, runner->runs.size()); }
    void notice(const std::string& text) override { notices.push_back(text); }
    void progress(const Progress& p) override { progressLog.push_back(p); }
};

SeriesPlan plan(std::vector<int> builds, std::vector<int> sorts, std::vector<int> orders, std::vector<int32_t> counts,
                int repeat, int warmup) {
    SeriesPlan p;
    p.builds = std::move(builds);
    p.sorts = std::move(sorts);
    p.orders = std::move(orders);
    p.counts = {counts.begin(), counts.end()};
    p.repeat = repeat;
    p.warmup = warmup;
    return p;
}

TEST(SeriesEngine, EveryRoundRunsInFreshProcessesWarmedUpInsideAndRotated) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    // Rows of the one group: (fast, selection), (fast, quick), (small, selection), (small, quick).
    runSeries(plan({1, 2}, {0, 4}, {0}, {100}, 3, 1), runner, listener);
    std::vector<std::pair<int, int>> visits;
    for (const RowKey& k : runner.runs)
        visits.emplace_back(k.build, k.sort);
    // Each round: its warm-up pass, then its measured pass, both starting
    // one row later than the round before.
    const std::vector<std::pair<int, int>> round1{{1, 0}, {1, 4}, {2, 0}, {2, 4}},
        round2{{1, 4}, {2, 0}, {2, 4}, {1, 0}}, round3{{2, 0}, {2, 4}, {1, 0}, {1, 4}};
    std::vector<std::pair<int, int>> expected;
    for (const auto* round : {&round1, &round2, &round3})
        for (int pass = 0; pass < 2; ++pass)
            expected.insert(expected.end(), round->begin(), round->end());
    EXPECT_EQ(visits, expected);
    EXPECT_EQ(runner.processStarts, (std::vector<size_t>{0, 8, 16})) << "fresh processes before every round";
    ASSERT_EQ(listener.rows.size(), 4u);
    for (const auto& [row, runsBefore] : listener.rows) {
        EXPECT_EQ(row.seconds.size(), 3u) << "the warm-up runs are not measured";
        EXPECT_EQ(row.first.size(), 3u) << "one cold call in each process";
        EXPECT_EQ(row.reference, std::vector<double>(3, 1e-3 * (row.key.build + 1)));
    }
    // (fast, selection) got runs 5, 16 and 23 of the log (1-based), each
    // 1 ms apart, and its cold calls were runs 1, 12 and 19.
    EXPECT_EQ(listener.rows[0].first.seconds, (std::vector<double>{5e-3, 16e-3, 23e-3}));
    EXPECT_EQ(listener.rows[0].first.first, (std::vector<double>{1e-3, 12e-3, 19e-3}));
    EXPECT_TRUE(listener.progressLog.front().warmup);
    EXPECT_EQ(listener.progressLog.back().round, 3);
    EXPECT_EQ(listener.progressLog.back().totalRows, 4u);
}

TEST(SeriesEngine, InputsAreFreshEveryPassAndRoundAndTheSameForEveryRowOfOne) {
    for (const bool fresh : {true, false}) {
        SCOPED_TRACE(fresh);
        FakeRunner runner;
        FakeListener listener;
        listener.runner = &runner;
        SeriesPlan p = plan({kNoneBuild, kFastBuild}, {kInsertionSort, kQuickSort}, {kRandomOrder}, {100}, 3, 1);
        p.freshInputs = fresh;
        runSeries(p, runner, listener);
        ASSERT_EQ(runner.inputs.size(), 24u);  // 3 rounds of a warm-up and a measured pass over 4 rows
        std::set<uint64_t> seeds;
        for (size_t pass = 0; pass < 6; ++pass) {
            for (size_t turn = 1; turn < 4; ++turn)
                EXPECT_EQ(runner.inputs[pass * 4 + turn], runner.inputs[pass * 4]) << "every row of a pass alike";
            seeds.insert(runner.inputs[pass * 4].seed);
        }
        if (fresh) {
            EXPECT_EQ(seeds.size(), 6u) << "each pass of each round its own";
            // The group's first call is the window's own arrangement: the
            // cold call of its first process, as a fresh window's first Go.
            EXPECT_EQ(runner.inputs[0].windowCalls, 1);
            for (size_t i = 4; i < runner.inputs.size(); ++i)
                EXPECT_EQ(runner.inputs[i].windowCalls, 0) << i;
            EXPECT_NE(callSeed(runner.inputs[4], 0), callSeed(runner.inputs[4], 1)) << "calls of a batch differ";
        } else {
            for (const InputDraw& draw : runner.inputs)
                EXPECT_EQ(callSeed(draw, 12345), 0u) << "the window's own arrangement, every call";
        }
    }
}

TEST(SeriesEngine, ProcessesShareOutTheRoundsAndTheLabelSaysWhatTheIntervalCovers) {
    const struct {
        int processes, repeat;
        std::vector<size_t> starts;  // runs before each process start, one row
        const char* coverage;
    } cases[] = {
        {0, 4, {0, 2, 4, 6}, "over 4 rounds, each in its own process"},
        {2, 4, {0, 3}, "over 4 rounds in 2 processes"},
        {3, 4, {0, 3}, "over 4 rounds in 2 processes"},  // two rounds each, so two processes
        {1, 4, {0}, "within one process"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.processes);
        FakeRunner runner;
        FakeListener listener;
        listener.runner = &runner;
        SeriesPlan p = plan({kFastBuild}, {kQuickSort}, {kRandomOrder}, {100}, c.repeat, 1);
        p.processes = c.processes;
        runSeries(p, runner, listener);
        EXPECT_EQ(runner.processStarts, c.starts);
        EXPECT_EQ(listener.rows.at(0).first.first.size(), c.starts.size()) << "a cold call in each process";
        EXPECT_EQ(listener.rows.at(0).first.seconds.size(), static_cast<size_t>(c.repeat));
        EXPECT_EQ(intervalCoverage(p), c.coverage);
    }
}

TEST(SeriesEngine, VariantsAreRowsOfTheSameRoundsAndStdSortHasNone) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    SeriesPlan p = plan({kFastBuild}, {kQuickSort, kStdSort}, {kRandomOrder}, {100}, 4, 0);
    p.variants = {kCheckedVariant, kUncheckedVariant, kPerAccessVariant};
    runSeries(p, runner, listener);

    // One group of four rows: quick in its three variants, then std::sort.
    ASSERT_EQ(listener.rows.size(), 4u);
    const std::vector<int> variants{kCheckedVariant, kUncheckedVariant, kPerAccessVariant, kCheckedVariant};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(listener.rows[i].first.key.variant, variants[i]);
        EXPECT_EQ(listener.rows[i].first.key.sort, i < 3 ? kQuickSort : kStdSort);
    }
    // Each round visits each of them once, so round r of every row is one
    // value of the same round: the runs come in blocks of four distinct rows.
    ASSERT_EQ(runner.runs.size(), 16u);
    for (size_t round = 0; round < 4; ++round) {
        std::vector<std::pair<int, int>> visited;
        for (size_t turn = 0; turn < 4; ++turn)
            visited.emplace_back(runner.runs[round * 4 + turn].sort, runner.runs[round * 4 + turn].variant);
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{kQuickSort, kCheckedVariant},
                                                             {kQuickSort, kUncheckedVariant},
                                                             {kQuickSort, kPerAccessVariant},
                                                             {kStdSort, kCheckedVariant}}))
            << "round " << round;
    }
    EXPECT_EQ(listener.progressLog.back().totalRows, 4u);
}

TEST(SeriesEngine, GroupsRunSmallestCountFirstAndAreHandedOnWhenDone) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    const SeriesResult result = runSeries(plan({1}, {3, 4}, {1, 2}, {1000, 10}, 2, 0), runner, listener);
    // Groups (10, ascending), (10, descending), (1000, ascending), (1000, descending), two rows each.
    ASSERT_EQ(listener.rows.size(), 8u);
    const std::vector<std::pair<int32_t, int>> groups{{10, 1}, {10, 2}, {1000, 1}, {1000, 2}};
    for (size_t g = 0; g < groups.size(); ++g) {
        for (size_t i = 0; i < 2; ++i) {
            const auto& [row, runsBefore] = listener.rows[g * 2 + i];
            EXPECT_EQ(row.key.n, groups[g].first);
            EXPECT_EQ(row.key.order, groups[g].second);
            // Handed on right after the group's last run, before the next group starts.
            EXPECT_EQ(runsBefore, (g + 1) * 4);
        }
    }
    EXPECT_EQ(result.rows.size(), 8u);
    EXPECT_EQ(listener.progressLog[4].firstRow, 2u);
    EXPECT_EQ(listener.progressLog[4].groupRows, 2u);
}

TEST(SeriesEngine, CountsOnceForEachInputAndNeverForStdSort) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    SeriesPlan p = plan({0, 1, 2}, {4, 5}, {0}, {50}, 1, 0);
    p.counting = true;
    runSeries(p, runner, listener);
    ASSERT_EQ(runner.counted.size(), 1u) << "three builds share the one count of quick";
    EXPECT_EQ(runner.counted[0].sort, 4);
    for (const auto& [row, runsBefore] : listener.rows) {
        if (row.key.sort == 5) {
            EXPECT_FALSE(row.counts);
        } else {
            ASSERT_TRUE(row.counts);
            EXPECT_EQ(*row.counts, (WorkCounts{500, 4}));
        }
    }
    // The counting run follows the group's six timed runs.
    EXPECT_EQ(runner.runs.size(), 6u);
}

TEST(SeriesEngine, LongRowsAreAnnouncedAndSkippedAboveTheLimit) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    runner.secondsOf[{1, 0}] = 30;  // selection: 30 s a run
    runner.secondsOf[{1, 4}] = 0.001;
    SeriesPlan p = plan({1}, {0, 4}, {0}, {1000, 2000}, 2, 1);
    p.maxSeconds = 200;
    const SeriesResult result = runSeries(p, runner, listener);
    // At 2000 selection extrapolates from 30 s at 1000 by N^2: 120 s a run,
    // 360 s for its three runs (two rounds after one warm-up call: so long
    // a call is warmed up in the first process alone), above the limit;
    // quick stays.
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_EQ(result.skipped[0].key, (RowKey{1, 0, 0, 2000}));
    EXPECT_NEAR(result.skipped[0].estimatedSeconds, 360, 1);
    for (const Row& row : result.rows)
        EXPECT_EQ(row.first.size(), row.key.sort == 0 ? 1u : 2u) << rowName(row.key) << ": cold calls";
    EXPECT_EQ(result.rows.size(), 3u);
    for (const RowKey& k : runner.runs)
        EXPECT_FALSE(k.sort == 0 && k.n == 2000);
    bool announced = false;
    for (const std::string& n : listener.notices)
        announced |= n.find("skipping fast selection random N = 2,000") != std::string::npos &&
                     n.find("6.0 min") != std::string::npos;
    EXPECT_TRUE(announced);
}

TEST(SeriesEngine, ARowWithNothingMeasuredIsSizedUpByAPilotCall) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    // Nothing measured yet: the algorithm's guess for the unoptimised
    // build's bubble on a million values runs to hours, so one call at a
    // tenth of the count sizes it up: 2 s there, 200 s by N^2.
    runner.secondsOf[{0, 1}] = 2;
    runSeries(plan({0}, {1}, {0}, {1000000}, 1, 0), runner, listener);
    ASSERT_EQ(runner.runs.size(), 2u) << "the pilot, then the row's one run";
    EXPECT_EQ(runner.runs[0].n, 100000);
    EXPECT_EQ(runner.runs[1].n, 1000000);
    ASSERT_EQ(listener.notices.size(), 1u);
    EXPECT_NE(listener.notices[0].find("none bubble random N = 1,000,000: its 1 run will take about 3.3 min"),
              std::string::npos)
        << listener.notices[0];
    EXPECT_EQ(listener.rows.size(), 1u) << "the pilot is no row";

    // With a limit below the pilot's estimate, the row is skipped.
    FakeRunner second;
    second.secondsOf[{0, 1}] = 2;
    FakeListener skipping;
    skipping.runner = &second;
    SeriesPlan limited = plan({0}, {1}, {0}, {1000000}, 1, 0);
    limited.maxSeconds = 60;
    const SeriesResult result = runSeries(limited, second, skipping);
    ASSERT_EQ(result.skipped.size(), 1u);
    EXPECT_NEAR(result.skipped[0].estimatedSeconds, 200, 1);
    EXPECT_EQ(second.runs.size(), 1u) << "the pilot alone";
}

// A row that turns out far slower than its estimate stops once its runs
// pass --max-seconds, keeping its rounds; the rest of its group go on.
TEST(SeriesEngine, MaxSecondsEndsARowWhoseRunsPassIt) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    runner.secondsOf[{1, 2}] = 2;  // insertion: 2 s a call, where its estimate is a fraction of a millisecond
    runner.secondsOf[{1, 4}] = 0.001;
    SeriesPlan p = plan({1}, {2, 4}, {0}, {1000}, 10, 1);
    p.maxSeconds = 3;
    const SeriesResult result = runSeries(p, runner, listener);
    size_t insertionCalls = 0;
    for (const RowKey& k : runner.runs)
        insertionCalls += k.sort == 2;
    EXPECT_EQ(insertionCalls, 2u) << "the warm-up and one round: 4 s, within the limit and one call";
    ASSERT_EQ(result.rows.size(), 2u);
    EXPECT_EQ(result.rows[0].seconds.size(), 1u) << "its one round kept";
    EXPECT_EQ(result.rows[1].seconds.size(), 10u) << "quick goes on";
    ASSERT_EQ(result.rowStops.size(), 1u);
    EXPECT_EQ(result.rowStops[0].reason, StopReason::MaxSeconds);
    bool said = false;
    for (const std::string& n : listener.notices)
        said |= n ==
                "fast insertion random N = 1,000: 1 of 10 rounds, stopped by --max-seconds with too few rounds "
                "for an interval";
    EXPECT_TRUE(said);
}

TEST(SeriesEngine, ShortRowsFindTheirBatchOnceWarmAndTimeEveryRunWithIt) {
    FakeRunner runner;
    FakeListener listener;
    listener.runner = &runner;
    runner.batchOf[kQuickSort] = 700;
    runner.secondsOf[{kFastBuild, kQuickSort}] = 1e-7;  // a batch of 70 µs
    SeriesPlan p = plan({kFastBuild}, {kQuickSort, kBubbleSort}, {kRandomOrder}, {3, 300000}, 3, 1);
    p.batchTarget = 30e-6;
    runSeries(p, runner, listener);
    // Bubble on 300,000 values is estimated far above a thousand targets:
    // it is timed one call at a time without asking.
    ASSERT_EQ(runner.calibrated.size(), 3u);
    EXPECT_EQ(runner.calibrated[0], (RowKey{kFastBuild, kQuickSort, kRandomOrder, 3}));
    EXPECT_EQ(runner.calibrated[1], (RowKey{kFastBuild, kBubbleSort, kRandomOrder, 3}));
    EXPECT_EQ(runner.calibrated[2], (RowKey{kFastBuild, kQuickSort, kRandomOrder, 300000}));
    // After the first process's warm-up calls of the group's two rows; quick
    // on 300,000 values, estimated long from its 0.1 µs on 3, finds its
    // batch once its first measured call fell short of half the target.
    EXPECT_EQ(runner.runsBeforeCalibration, (std::vector<size_t>{2, 2, 15}));
    for (size_t i = 0; i < runner.runs.size(); ++i) {
        const bool warmup = i % 4 < 2, quick = runner.runs[i].sort == kQuickSort;
        EXPECT_EQ(runner.batches[i], !warmup && quick && i != 14 ? 700 : 1) << i;
    }
    for (const auto& [row, runsBefore] : listener.rows)
        EXPECT_EQ(row.batch, row.key.sort == kQuickSort ? 700 : 1);

    FakeRunner alone;
    listener.runner = &alone;
    runSeries(plan({kFastBuild}, {kQuickSort}, {kRandomOrder}, {3}, 3, 1), alone, listener);
    EXPECT_TRUE(alone.calibrated.empty()) << "no target: every call timed alone";

    // A batch that falls below half its target is found again at once.
    FakeRunner falling;
    listener.runner = &falling;
    falling.batchOf[kQuickSort] = 700;
    falling.secondsOf[{kFastBuild, kQuickSort}] = 1e-8;  // a batch of 7 µs, for a target of 30 µs
    SeriesPlan q = plan({kFastBuild}, {kQuickSort}, {kRandomOrder}, {3}, 3, 1);
    q.batchTarget = 30e-6;
    runSeries(q, falling, listener);
    EXPECT_EQ(falling.runsBeforeCalibration, (std::vector<size_t>{1, 2, 4, 6}));
}

// Answers a row's runs from a list, round after round, cycling.
struct ListRunner : FakeRunner {
    std::map<int, std::vector<double>> cycleOf;  // sort -> the times it cycles through
    std::map<int, size_t> visits;
    double timeRun(const RowKey& key, int32_t batch, const InputDraw&) override {
        FakeRunner::timeRun(key, batch, {});
        const std::vector<double>& cycle = cycleOf.at(key.sort);
        return cycle[visits[key.sort]++ % cycle.size()];
    }
};

TEST(SeriesEngine, RepeatAutoStopsEachRowWhenItsMedianIsSureOrWhenTheBoundsSaySo) {
    struct Case {
        const char* what;
        std::vector<double> steady, other;  // per-call times the two rows cycle through
        std::optional<double> maxSeconds;
        StopReason reason;  // the group's
        int rounds;         // the group's: the other row's
        StopReason other_;  // why the other row stopped
    };
    const Case cases[] = {
        {"both steady",
         {1.0, 1.01, 0.99},
         {2.0, 2.02, 1.98},
         std::nullopt,
         StopReason::Precision,
         6,
         StopReason::Precision},
        {"one never settles",
         {1.0, 1.01, 0.99},
         {1.0, 3.0},
         std::nullopt,
         StopReason::RoundLimit,
         kAutoMaxRounds,
         StopReason::RoundLimit},
        // Runs of 1 s and 3 s in turn, 20 s allowed: after ten rounds one
        // more would take that row past it.
        {"the time runs out", {1.0, 1.01, 0.99}, {1.0, 3.0}, 20.0, StopReason::MaxSeconds, 10, StopReason::MaxSeconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListRunner runner;
        FakeListener listener;
        listener.runner = &runner;
        runner.cycleOf[kQuickSort] = c.steady;
        runner.cycleOf[kShellSort] = c.other;
        // No warm-up, so that the rows' measured runs take the cycles' turns.
        SeriesPlan p = plan({kFastBuild}, {kShellSort, kQuickSort}, {kRandomOrder}, {1000}, 1, 0);
        p.repeatAuto = true;
        p.maxSeconds = c.maxSeconds;
        const SeriesResult result = runSeries(p, runner, listener);
        ASSERT_EQ(result.groups.size(), 1u);
        EXPECT_EQ(result.groups[0].reason, c.reason);
        EXPECT_EQ(result.groups[0].rounds, c.rounds);

        // The steady row leaves after the six rounds that give it an
        // interval; the other goes on alone, so the runs after the sixth
        // round are all its own.
        std::map<int, size_t> runsOf;
        for (const Row& row : result.rows)
            runsOf[row.key.sort] = row.seconds.size();
        EXPECT_EQ(runsOf[kQuickSort], 6u);
        EXPECT_EQ(runsOf[kShellSort], static_cast<size_t>(c.rounds));
        const std::vector<RowKey> late(runner.runs.begin() + 2 * 6, runner.runs.end());
        EXPECT_TRUE(std::all_of(late.begin(), late.end(), [](const RowKey& k) { return k.sort == kShellSort; }));

        ASSERT_EQ(result.rowStops.size(), 2u);
        const RowRounds& first = result.rowStops.front();
        EXPECT_EQ(first.key.sort, c.rounds == 6 ? kShellSort : kQuickSort);
        EXPECT_EQ(first.reason, StopReason::Precision);
        EXPECT_EQ(result.rowStops.back().reason, c.other_);
        EXPECT_EQ(result.rowStops.back().rounds, c.rounds);

        // A notice per row, then the group's.
        ASSERT_GE(listener.notices.size(), 3u);
        EXPECT_EQ(listener.notices.back().rfind("random N = 1,000: " + std::to_string(c.rounds) + " rounds, ", 0), 0u)
            << listener.notices.back();
        const std::string& otherNotice = listener.notices[listener.notices.size() - 2];
        EXPECT_EQ(
            otherNotice.rfind(rowName(result.rowStops.back().key) + ": " + std::to_string(c.rounds) + " rounds, ", 0),
            0u)
            << otherNotice;
    }
}

}  // namespace
}  // namespace pellmore::series
