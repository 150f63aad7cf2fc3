// SPDX-License-Identifier: MIT
// Batched timing and the clock's calibration, against a fake clock whose
// readings and calls cost known times.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "series/worker/Batches.h"
#include "series/worker/ClockCalibration.h"

namespace pellmore::series {
namespace {

// A clock that moves only when told to, plus readCost at every reading,
// on a grid of tick nanoseconds; the reading numbered stallAt (from 0) takes
// stallNs more, as when the process is preempted.
struct FakeClock {
    int64_t ns = 0;
    int64_t readCost = 20;
    int64_t tick = 1;
    int64_t stallAt = -1, stallNs = 0, reads = 0;
    std::chrono::steady_clock::time_point operator()() {
        ns += readCost;
        if (reads++ == stallAt)
            ns += stallNs;
        return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns / tick * tick));
    }
};

TEST(SeriesBatches, ABatchTimesTheCallsAloneAfterAllTheirInputsArePrepared) {
    FakeClock clock;
    std::vector<std::string> log;
    const double seconds = timeBatch(
        clock, 3,
        [&](int32_t i) {
            clock.ns += 1'000'000;  // preparing is slow, and must not count
            log.push_back("prepare " + std::to_string(i));
        },
        [&](int32_t i) {
            clock.ns += 500;
            log.push_back("run " + std::to_string(i));
        });
    EXPECT_EQ(log, (std::vector<std::string>{"prepare 0", "prepare 1", "prepare 2", "run 0", "run 1", "run 2"}));
    EXPECT_NEAR(seconds, (3 * 500 + 20) * 1e-9, 1e-15);  // three calls and the second reading
}

struct CalibrationCase {
    int64_t callNs;
    int32_t maxK;
    int32_t k;           // expected
    int64_t coldNs = 0;  // what the row's very first call costs more
};

TEST(SeriesBatches, CalibrationFindsTheSmallestBatchThatReachesTheTarget) {
    const double target = 20e-6;  // a thousand readings of 20 ns
    const CalibrationCase cases[] = {
        {2, 1'000'000, 12'000},  // 2 ns calls: 12,000 of them (the aim carries 20 % to spare)
        {30, 1'000'000, 800},    // 30 ns: 24 µs
        {19'000, 1'000'000, 2},  // just short of the target alone: two calls
        {25'000, 1'000'000, 1},  // a call longer than the target is timed alone, once
        {2, 5'000, 5'000},       // the memory bound stops it short
        // A cold first call (1 µs) aims the second try short; the third aims
        // from the second, not by doubling on.
        {2, 1'000'000, 12'000, 998},
    };
    for (const CalibrationCase& c : cases) {
        SCOPED_TRACE(c.callNs);
        std::vector<int32_t> tried;
        const CalibratedBatch got = calibrateBatch(
            [&](int32_t k) {
                tried.push_back(k);
                return static_cast<double>(k * c.callNs + (tried.size() == 1 ? c.coldNs : 0)) * 1e-9;
            },
            target, c.maxK);
        EXPECT_EQ(got.k, c.k);
        EXPECT_NEAR(got.seconds, static_cast<double>(c.k * c.callNs) * 1e-9, 1e-15);
        EXPECT_LE(tried.size(), 3u) << "each try aims at the target";
        EXPECT_EQ(tried.front(), 1);
    }
}

TEST(SeriesBatches, ABatchOfACoarseClockGrowsUntilTheClockMoves) {
    int32_t last = 0;
    const CalibratedBatch got = calibrateBatch(
        [&](int32_t k) {
            last = k;
            return k < 100 ? 0.0 : 1e-3;  // nothing seen below 100 calls
        },
        20e-6, 1'000'000);
    EXPECT_GE(got.k, 100);
    EXPECT_EQ(got.k, last);
    EXPECT_GE(got.seconds, 20e-6);
}

TEST(SeriesBatches, TheMemoryBoundLimitsTheBatch) {
    EXPECT_EQ(largestBatch(1), static_cast<int32_t>(kBatchBytes / (8 + kArrayOverheadBytes)));
    EXPECT_EQ(largestBatch(1'000'000), 1);  // 4 MB of values: one at a time
    EXPECT_EQ(largestBatch(2'000'000), 1);
}

TEST(SeriesClock, CalibrationMeasuresTheStepAndTheCostOfAReading) {
    FakeClock fine;  // 1 ns ticks, 20 ns per reading
    const ClockCalibration a = calibrateClock(fine);
    EXPECT_NEAR(a.resolution, 20e-9, 1e-15);
    EXPECT_NEAR(a.overhead, 20e-9, 1e-15);

    FakeClock coarse{0, 25, 1000};  // 1 µs ticks, 25 ns per reading
    const ClockCalibration b = calibrateClock(coarse);
    EXPECT_NEAR(b.resolution, 1e-6, 1e-15);
    EXPECT_NEAR(b.overhead, 25e-9, 1e-9);  // 1,000 readings span 25 ticks, give or take one

    // A trial on the fine clock reads it twice for its step, then 1,001
    // times for its cost. One step held up 10 µs leaves both figures alone.
    FakeClock interrupted;
    interrupted.stallAt = 3 * (2 + 1 + kReadingsPerTrial) + 1;  // the fourth trial's step
    interrupted.stallNs = 10'000;
    const ClockCalibration c = calibrateClock(interrupted);
    EXPECT_NEAR(c.resolution, 20e-9, 1e-15);
    EXPECT_NEAR(c.overhead, 20e-9, 1e-15);
}

}  // namespace
}  // namespace pellmore::series
