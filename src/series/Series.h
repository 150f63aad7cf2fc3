// SPDX-License-Identifier: MIT
// The series engine: runs every requested row in interleaved, rotated
// rounds and hands each row on as soon as its group is done.
//
// Rows are grouped by (N, order), smallest N first. A group's rows are every
// build and sort asked for; after the warm-up rounds each of R rounds visits
// every row of the group once, round r starting with row r mod k
// (contenderOfTurn, TurnOrder.h), so no build or sort always meets a cold machine.
// One run per visit: a row whose run takes a minute holds up only the rows
// it is compared with, never a later group. The counting runs follow the
// timed rounds, so they never sit between two timed runs of a group.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

struct SeriesPlan {
    std::vector<int> builds, sorts, orders;
    std::set<int32_t> counts;  // run smallest first
    int repeat = 5;
    int warmup = 1;
    bool counting = false;
    std::optional<double> maxSeconds;
};

// What runs the routines: the workers, or a stand-in in tests.
class Runner {
public:
    virtual ~Runner() = default;
    // One run of key: builds its input and returns the routine's seconds.
    virtual double timeRun(const RowKey& key) = 0;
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
    // under way; round is 1-based and counts the warm-up rounds.
    struct Progress {
        size_t firstRow, groupRows, totalRows;
        int round, rounds;
        bool warmup;
        RowKey key;
    };
    virtual void progress(const Progress& p) = 0;
};

struct SeriesResult {
    std::vector<Row> rows;
    std::vector<SkippedRow> skipped;
};

inline constexpr double kLongRowSeconds = 60;

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener);

}  // namespace pellmore::series
