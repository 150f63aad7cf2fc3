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
// Every round sorts fresh inputs, the same for every row of the round
// (series/Seeds.h), so that no row sorts an input the processor has learned
// and two rows of a round still sort the same values. The rounds run in
// fresh worker processes, by default one per round: what a process fixes
// (code and data placement, page colours, the predictor's history) then
// varies from round to round, and the interval over the rounds covers it.
// Each process starts with the warm-up passes, whose first call of each
// row is that row's cold call (Row::first), and each round starts with the
// reference workload in every build's worker, the machine's speed then.
//
// A run of a short row is a batch: K calls timed in one interval, K found
// after the first warm-up so that the interval lasts the plan's batch
// target, and found again when a batch falls below half of it. Every round
// gives each row of the group one value, so two rows of a group can be
// compared round by round. With repeatAuto each row leaves the rotation
// once its median is sure to within precision per cent, or when
// --max-seconds or the round limit ends its runs, and the others go on;
// its values are the group's first rounds, so two rows still compare over
// the rounds they share.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "series/Row.h"
#include "series/Seeds.h"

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
    bool freshInputs = true;   // false: every call sorts the window's own arrangement
    uint64_t seed = 1;         // the inputs' seed
    int processes = 0;         // worker processes a group's rounds share out; 0: one per round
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
    // built input of the draw, timed in one interval; the seconds per call.
    virtual double timeRun(const RowKey& key, int32_t batch, const InputDraw& inputs) = 0;
    // The batch of key whose interval takes target seconds or more.
    virtual int32_t calibrate(const RowKey& key, double target, const InputDraw& inputs) = 0;
    // The comparisons and writes of key's routine on its input, untimed.
    virtual WorkCounts countRun(const RowKey& key) = 0;
    // Fresh processes for every build from now on.
    virtual void startProcesses() {}
    // The seconds the reference workload takes in build's worker now; 0
    // where there is none.
    virtual double timeReference(int /*build*/) { return 0; }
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

// The reference workload's time in a build's worker at a round of a group.
struct ReferenceTiming {
    int order = 0;
    int32_t n = 0;
    int round = 0;  // 1-based
    int build = 0;
    double seconds = 0;
};

struct SeriesResult {
    std::vector<Row> rows;
    std::vector<ReferenceTiming> references;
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
