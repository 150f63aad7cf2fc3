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

#include <string>
#include <vector>

#include "series/Row.h"
#include "series/Seeds.h"
#include "series/SeriesPlan.h"
#include "series/SeriesResult.h"

namespace pellmore::series {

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

inline constexpr double kLongRowSeconds = 60;

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener);

// The rows of one group, in the order the rounds visit them first: each
// build's sorts, each sort's variants.
std::vector<RowKey> groupKeys(const SeriesPlan& plan, int order, int32_t n);

}  // namespace pellmore::series
