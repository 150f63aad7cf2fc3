// SPDX-License-Identifier: MIT
// The series engine: runs every requested row in interleaved, rotated
// rounds and hands each row on as soon as its group is done.
//
// Rows are grouped by (N, order), smallest N first. A group's rows are every
// build, sort and variant asked for (std::sort has the checked one alone);
// after the warm-up rounds each of R rounds visits every row of the group
// once, round r starting with row r mod k (contenderOfTurn, TurnOrder.h), so
// no build or sort always meets a cold machine.
// One run per visit: a row whose run takes a minute holds up only the rows
// it is compared with, never a later group. The counting runs follow the
// timed rounds, so they never sit between two timed runs of a group.
//
// A run of a short row is a batch: K calls timed in one interval, K found
// for the row before its first round so that the interval lasts the
// plan's batch target. Every round gives each row of the group one value,
// so two rows of a group can be compared round by round. With repeatAuto
// each row leaves the rotation once its median is sure to within precision
// per cent, or when --max-seconds or the round limit ends its runs, and the
// others go on; its values are the group's first rounds, so two rows still
// compare over the rounds they share.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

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
};

// The most rounds a group has with repeatAuto; the fewest is the count that
// gives a median an interval (kMinIntervalSamples).
inline constexpr int kAutoMaxRounds = 100;
// A row whose run is estimated at more than this many batch targets is
// timed one call at a time without calibrating: its K would be 1.
inline constexpr double kCalibrateBelowTargets = 1000;

// What runs the routines: the workers, or a stand-in in tests.
class Runner {
public:
    virtual ~Runner() = default;
    // One run of key: batch calls of its routine, each on its own freshly
    // built input, timed in one interval; the seconds per call.
    virtual double timeRun(const RowKey& key, int32_t batch) = 0;
    // The batch of key whose interval takes target seconds or more.
    virtual int32_t calibrate(const RowKey& key, double target) = 0;
    // The comparisons and writes of key's routine on its input, untimed.
    virtual WorkCounts countRun(const RowKey& key) = 0;
};

// Where the engine reports, as it goes.
class SeriesListener {
public:
    virtual ~SeriesListener() = default;
    virtual void rowDone(const Row& row) = 0;
    // A row estimated to take longer than a minute, or skipped.
    virtual void notice(const std::string& text) = 0;
    // Before every run: rows [firstRow, firstRow + groupRows) of total are
    // under way; round is 1-based and counts the warm-up rounds; with
    // roundsAtMost, rounds is a bound that the group may stop short of.
    struct Progress {
        size_t firstRow, groupRows, totalRows;
        int round, rounds;
        bool warmup;
        RowKey key;
        bool roundsAtMost = false;
        // The seconds the coming call (a batch, or one call) should take:
        // from the row's runs so far, or its estimate before the first.
        double expectedSeconds = 0;
    };
    virtual void progress(const Progress& p) = 0;
};

// How many rounds a group of rows (an order and N) had, and why no more:
// with repeatAuto, the most any of its rows had, and the reason of its rows
// (precision when all reached it).
enum class StopReason { Repeat, Precision, MaxSeconds, RoundLimit };
struct GroupRounds {
    int order = 0;
    int32_t n = 0;
    int rounds = 0;
    StopReason reason = StopReason::Repeat;
    double widestPercent = 0;  // the widest median interval's half-width at the end
};

// With repeatAuto: how many rounds a row had before it left the rotation,
// and why.
struct RowRounds {
    RowKey key;
    int rounds = 0;
    StopReason reason = StopReason::Precision;
    double percent = 0;  // its median interval's half-width then
};

struct SeriesResult {
    std::vector<Row> rows;
    std::vector<SkippedRow> skipped;
    std::vector<GroupRounds> groups;
    std::vector<RowRounds> rowStops;  // in the order the rows left
};

inline constexpr double kLongRowSeconds = 60;

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener);

// The rows of one group, in the order the rounds visit them first: each
// build's sorts, each sort's variants.
std::vector<RowKey> groupKeys(const SeriesPlan& plan, int order, int32_t n);

}  // namespace pellmore::series
