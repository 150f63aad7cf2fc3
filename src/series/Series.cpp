// SPDX-License-Identifier: MIT
#include "series/Series.h"

#include <map>
#include <tuple>

#include "series/Durations.h"
#include "series/Estimate.h"
#include "series/Names.h"
#include "series/Statistics.h"
#include "series/TurnOrder.h"

namespace pellmore::series {

namespace {

// Takes a plan through its groups, one per N and order: the rows to run are chosen first, then
// timed in interleaved rounds through the runner, then summarized, counted if asked, and handed to
// the listener. Finished rows gather in the result, which also feeds the estimates for later
// groups. The plan needs a repeat of at least 1, because summarize cannot take an empty list.
std::string runsText(int runs) { return std::to_string(runs) + (runs == 1 ? " run" : " runs"); }

}  // namespace

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener) {
    SeriesResult result;
    const size_t totalRows = plan.builds.size() * plan.sorts.size() * plan.orders.size() * plan.counts.size();
    const int runsPerRow = plan.warmup + plan.repeat;
    size_t rowsBefore = 0;
    // The counts of a routine depend on its input alone, so each (sort,
    // order, N) is counted once and shared by the builds.
    std::map<std::tuple<int, int, int32_t>, WorkCounts> counted;

    for (int32_t n : plan.counts) {
        for (int order : plan.orders) {
            std::vector<Row> group;
            for (int build : plan.builds) {
                for (int sort : plan.sorts) {
                    const RowKey key{build, sort, order, n};
                    // Only rows of earlier groups are in result.rows here; this group's join after
                    // its rounds. Warm-up runs count too: 10 s a run with 1 + 5 runs gives 60 s,
                    // not yet above kLongRowSeconds.
                    const double estimate = estimateRunSeconds(key, result.rows) * runsPerRow;
                    if (plan.maxSeconds && estimate > *plan.maxSeconds) {
                        result.skipped.push_back({key, estimate});
                        listener.notice("skipping " + rowName(key) + ": its " + runsText(runsPerRow) +
                                        " would take about " + roughDuration(estimate) + ", above --max-seconds");
                        continue;
                    }
                    if (estimate > kLongRowSeconds)
                        listener.notice(rowName(key) + ": its " + runsText(runsPerRow) + " will take about " +
                                        roughDuration(estimate));
                    group.push_back(Row{key, {}, {}, {}});
                }
            }
            const size_t k = group.size();
            // When every row of the group was skipped, k is 0 and no turn is asked of
            // contenderOfTurn.
            for (int round = 0; round < runsPerRow && k > 0; ++round) {
                for (size_t turn = 0; turn < k; ++turn) {
                    Row& row = group[contenderOfTurn(static_cast<size_t>(round), turn, k)];
                    listener.progress({rowsBefore, k, totalRows, round + 1, runsPerRow, round < plan.warmup, row.key});
                    const double seconds = runner.timeRun(row.key);
                    // With warmup 1 and repeat 5, round 0 is timed but dropped and rounds 1 to 5
                    // are kept.
                    if (round >= plan.warmup)
                        row.seconds.push_back(seconds);
                }
            }
            for (Row& row : group) {
                row.stats = summarize(row.seconds);
                if (plan.counting && row.key.sort != kStdSort) {
                    const auto id = std::make_tuple(row.key.sort, row.key.order, row.key.n);
                    auto it = counted.find(id);
                    // Looked up before emplacing, since emplace's arguments would run the routine
                    // again even for a key already there.
                    if (it == counted.end())
                        it = counted.emplace(id, runner.countRun(row.key)).first;
                    row.counts = it->second;
                }
                listener.rowDone(row);
                result.rows.push_back(row);
            }
            // Skipped rows count as well, in step with totalRows: 2 builds and 3 sorts advance it
            // by 6 even if only 4 ran.
            rowsBefore += plan.builds.size() * plan.sorts.size();
        }
    }
    return result;
}

}  // namespace pellmore::series
