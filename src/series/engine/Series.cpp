// SPDX-License-Identifier: MIT
// The engine: groups, interleaved and rotated rounds.
#include "series/engine/Series.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "series/Durations.h"
#include "series/Intervals.h"
#include "series/MachineRecord.h"
#include "series/Names.h"
#include "series/NumberText.h"
#include "series/Statistics.h"
#include "series/engine/Estimate.h"
#include "series/engine/TurnOrder.h"

namespace pellmore::series {

namespace {

// The median of the run's reference timings so far; 0 for none.
double medianReference(const std::vector<ReferenceTiming>& references) {
    std::vector<double> seconds;
    for (const ReferenceTiming& t : references)
        if (t.seconds > 0)
            seconds.push_back(t.seconds);
    return median(seconds);
}

// The pass number of a calibration's inputs, apart from the warm-up passes
// and the measured one.
constexpr int kCalibrationPass = -1;

std::string runsText(int runs) { return std::to_string(runs) + (runs == 1 ? " run" : " runs"); }

// A row's median interval as a half-width in per cent; infinite while it has
// too few runs for one.
double intervalPercent(const Row& row) {
    const auto ci = medianInterval(row.seconds);
    return ci ? halfWidthPercent(median(row.seconds), *ci) : 1e300;
}

// The widest median interval of a group, as a half-width in per cent, and
// its row.
std::pair<double, const Row*> widestInterval(const std::vector<Row>& group) {
    std::pair<double, const Row*> widest{0, nullptr};
    for (const Row& row : group) {
        const double percent = intervalPercent(row);
        if (!widest.second || percent > widest.first)
            widest = {percent, &row};
    }
    return widest;
}

// The seconds a call of key should take: from the rows measured so far, or
// when there are none and the algorithm's guess is long, from a pilot call
// at a fraction of its count.
double runEstimate(const RowKey& key, const std::vector<Row>& measured, const SeriesPlan& plan, Runner& runner) {
    const double guess = estimateRunSeconds(key, measured, plan.clockOverhead);
    if (guess <= kPilotAboveSeconds || measuredRunSeconds(key, measured, plan.clockOverhead))
        return guess;
    RowKey pilot = key;
    pilot.n = pilotCount(key.n);
    const double seconds = runner.timeRun(pilot, 1, roundInputs(plan, 0, kCalibrationPass, false));
    return extrapolatedSeconds({{pilot.n, seconds}}, key.n, modelExponent(key.sort, key.order));
}

// Why a row leaves the rotation after its latest round, if it does. Once
// its runs pass --max-seconds it stops with the rounds it has, one at
// least, so that a run ends within about the limit and one call. With
// --repeat auto it also stops when its median is sure, when it has had the
// most rounds there are, or when one more run would take it past
// --max-seconds. The one rule for every limit.
std::optional<StopReason> rowStop(const SeriesPlan& plan, const Row& row, double spent) {
    const int rounds = static_cast<int>(row.seconds.size());
    const bool roundsLeft = plan.repeatAuto || rounds < plan.repeat;
    if (rounds >= 1 && roundsLeft && plan.maxSeconds && spent >= *plan.maxSeconds)
        return StopReason::MaxSeconds;
    if (!plan.repeatAuto || rounds < static_cast<int>(kMinIntervalSamples))
        return std::nullopt;
    if (intervalPercent(row) <= plan.precision)
        return StopReason::Precision;
    if (rounds >= kAutoMaxRounds)
        return StopReason::RoundLimit;
    if (plan.maxSeconds && spent + median(row.seconds) * row.batch > *plan.maxSeconds)
        return StopReason::MaxSeconds;
    return std::nullopt;
}

// A group's reason is its rows': precision when every row reached it,
// otherwise the round limit if a row met it, otherwise --max-seconds.
StopReason groupStop(const std::vector<RowRounds>& rows) {
    StopReason reason = StopReason::Precision;
    for (const RowRounds& r : rows) {
        if (r.reason == StopReason::RoundLimit)
            return r.reason;
        if (r.reason == StopReason::MaxSeconds)
            reason = r.reason;
    }
    return reason;
}

std::string rowStopNotice(const RowRounds& r, const SeriesPlan& plan) {
    const std::string head = rowName(r.key) + ": " + std::to_string(r.rounds) +
                             (plan.repeatAuto ? "" : " of " + std::to_string(plan.repeat)) + " rounds, ";
    switch (r.reason) {
    case StopReason::Precision:
        return head + "its median within " + plusMinusPercent(plan.precision);
    case StopReason::MaxSeconds:
        return head + "stopped by --max-seconds " +
               (r.rounds >= static_cast<int>(kMinIntervalSamples) ? "at " + plusMinusPercent(r.percent)
                                                                  : "with too few rounds for an interval");
    case StopReason::RoundLimit:
        return head + "the most there are, at " + plusMinusPercent(r.percent);
    case StopReason::Repeat:
        break;
    }
    return head + "as --repeat asks";
}

std::string stopNotice(const GroupRounds& g, const SeriesPlan& plan, const std::string& widestRow) {
    const std::string head = std::string(kOrders.at(g.order)) + " N = " + groupedDigits(static_cast<uint64_t>(g.n)) +
                             ": " + std::to_string(g.rounds) + " rounds, ";
    switch (g.reason) {
    case StopReason::Precision:
        return head + "every median within " + plusMinusPercent(plan.precision);
    case StopReason::MaxSeconds:
        return head + "stopped by --max-seconds with " + widestRow + " at " + plusMinusPercent(g.widestPercent);
    case StopReason::RoundLimit:
        return head + "the most there are, with " + widestRow + " at " + plusMinusPercent(g.widestPercent);
    case StopReason::Repeat:
        break;
    }
    return head + "as --repeat asks";
}

}  // namespace

std::vector<RowKey> groupKeys(const SeriesPlan& plan, int order, int32_t n) {
    std::vector<RowKey> keys;
    for (int build : plan.builds)
        for (int sort : plan.sorts)
            for (int variant : plan.variants)
                if (sort != kStdSort || variant == kCheckedVariant)
                    keys.push_back({build, sort, order, n, variant});
    return keys;
}

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener) {
    SeriesResult result;
    const size_t groupSize = groupKeys(plan, kRandomOrder, 0).size();
    const size_t totalRows = groupSize * plan.orders.size() * plan.counts.size();
    const int perProcess = roundsPerProcess(plan);
    const int roundsShown = plan.repeatAuto ? kAutoMaxRounds : plan.repeat;
    size_t rowsBefore = 0;
    // The counts of a routine depend on its input alone, so each (sort,
    // order, N) is counted once and shared by the builds and variants.
    std::map<std::tuple<int, int, int32_t>, WorkCounts> counted;

    for (int32_t n : plan.counts) {
        for (int order : plan.orders) {
            std::vector<Row> group;
            std::vector<double> estimates;
            for (const RowKey& key : groupKeys(plan, order, n)) {
                const double perRun = runEstimate(key, result.rows, plan, runner);
                const int runs = runsPerRow(plan, perRun);
                const double estimate = perRun * runs;
                const std::string runsShown = (plan.repeatAuto ? "at least " : "") + runsText(runs);
                if (plan.maxSeconds && estimate > *plan.maxSeconds) {
                    result.skipped.push_back({key, estimate});
                    listener.notice("skipping " + rowName(key) + ": its " + runsShown + " would take about " +
                                    roughDuration(estimate) + ", above --max-seconds");
                    continue;
                }
                if (estimate > kLongRowSeconds)
                    listener.notice(rowName(key) + ": its " + runsShown + " will take about " +
                                    roughDuration(estimate));
                Row row;
                row.key = key;
                group.push_back(row);
                estimates.push_back(perRun);
            }
            const size_t k = group.size();
            if (k == 0) {
                rowsBefore += groupSize;
                continue;
            }
            // Before a run of calls calls of row i.
            const auto progress = [&](int round, bool warmup, size_t i, int32_t calls) {
                const Row& row = group[i];
                const double perCall = row.seconds.empty() ? estimates[i] : median(row.seconds);
                listener.progress(
                    {rowsBefore, k, totalRows, round, roundsShown, warmup, row.key, plan.repeatAuto, perCall * calls});
            };
            std::vector<int> builds;
            for (const Row& row : group)
                if (std::find(builds.begin(), builds.end(), row.key.build) == builds.end())
                    builds.push_back(row.key.build);

            GroupRounds stop{order, n, 0, StopReason::Repeat, 0};
            std::vector<double> spent(k, 0.0);  // seconds each row's runs took
            // A batch found for a short row, or for one whose batch fell short.
            const auto findBatch = [&](Row& row, int round) {
                row.batch =
                    runner.calibrate(row.key, plan.batchTarget, roundInputs(plan, round, kCalibrationPass, false));
            };
            // With repeatAuto a row leaves the rotation on its own and the
            // rest go on; a row's runs are still the group's first rounds,
            // so any two rows compare over the rounds they share.
            std::vector<bool> left(k, false);
            std::vector<RowRounds> stops;
            for (int round = 1;; ++round) {
                if (!plan.repeatAuto && stop.rounds == plan.repeat)
                    break;
                std::vector<size_t> open;
                for (size_t i = 0; i < k; ++i)
                    if (!left[i])
                        open.push_back(i);
                if (open.empty())
                    break;
                // Row i takes turn t of the round's rotation among the open rows.
                const auto rowOfTurn = [&](size_t turn) {
                    return open[contenderOfTurn(static_cast<size_t>(round - 1), turn, open.size())];
                };
                if ((round - 1) % perProcess == 0) {
                    // A fresh process for each build, warmed up inside: the
                    // first pass gives each row's cold call, on the window's
                    // own arrangement in the group's first process.
                    runner.startProcesses();
                    for (int pass = 1; pass <= plan.warmup; ++pass) {
                        const InputDraw inputs = roundInputs(plan, round, pass, round == 1 && pass == 1);
                        for (size_t turn = 0; turn < open.size(); ++turn) {
                            const size_t i = rowOfTurn(turn);
                            const Row& row = group[i];
                            if (round > 1 && median(row.seconds) * row.batch >= kWarmCallSeconds)
                                continue;
                            progress(round, true, i, 1);
                            const double seconds = runner.timeRun(group[i].key, 1, inputs);
                            spent[i] += seconds;
                            if (pass == 1)
                                group[i].first.push_back(seconds);
                        }
                    }
                    // Short rows find their batch once warm.
                    for (size_t i = 0; round == 1 && i < k && plan.batchTarget > 0; ++i)
                        if (estimates[i] < kCalibrateBelowTargets * plan.batchTarget)
                            findBatch(group[i], round);
                }
                std::map<int, double> reference;
                for (int build : builds) {
                    reference[build] = runner.timeReference(build);
                    result.references.push_back({order, n, round, build, reference[build]});
                }
                const InputDraw inputs = roundInputs(plan, round, 0, round == 1 && plan.warmup == 0);
                for (size_t turn = 0; turn < open.size(); ++turn) {
                    const size_t i = rowOfTurn(turn);
                    Row& row = group[i];
                    progress(round, false, i, row.batch);
                    const double seconds = runner.timeRun(row.key, row.batch, inputs);
                    spent[i] += seconds * row.batch;
                    row.seconds.push_back(seconds);
                    row.reference.push_back(reference[row.key.build]);
                    // A batch well short of its target times the clock as
                    // much as the routine: find the batch again.
                    if (plan.batchTarget > 0 && seconds * row.batch < plan.batchTarget / 2)
                        findBatch(row, round);
                }
                ++stop.rounds;
                for (size_t i = 0; i < k; ++i) {
                    if (left[i])
                        continue;
                    if (const auto reason = rowStop(plan, group[i], spent[i])) {
                        left[i] = true;
                        stops.push_back({group[i].key, stop.rounds, *reason, intervalPercent(group[i])});
                    }
                }
            }
            if (!plan.repeatAuto) {
                for (const RowRounds& r : stops)
                    listener.notice(rowStopNotice(r, plan));
                result.rowStops.insert(result.rowStops.end(), stops.begin(), stops.end());
            } else {
                stop.reason = groupStop(stops);
                const auto [percent, row] = widestInterval(group);
                stop.widestPercent = percent;
                for (const RowRounds& r : stops)
                    listener.notice(rowStopNotice(r, plan));
                listener.notice(stopNotice(stop, plan, rowName(row->key)));
                result.rowStops.insert(result.rowStops.end(), stops.begin(), stops.end());
            }
            result.groups.push_back(stop);

            const double thisRun = medianReference(result.references);
            const std::vector<double> recent = plan.recentReferences.value_or(std::vector<double>{});
            const double usual = plan.recentReferences ? usualReference(recent, thisRun) : 0;
            for (Row& row : group) {
                if (usual > 0 && hasEveryReference(row.seconds, row.reference)) {
                    row.usualReference = usual;
                    row.usualError = usualReferenceError(recent, thisRun);
                }
                row.stats = summarize(atUsualSpeed(row.seconds, row.reference, row.usualReference), rowSeed(row.key));
                if (row.stats.medianCi95 && row.usualError > 0)
                    row.stats.medianCi95 = withUsualError(*row.stats.medianCi95, row.stats.median, row.usualError);
                if (plan.counting && row.key.sort != kStdSort) {
                    const auto id = std::make_tuple(row.key.sort, row.key.order, row.key.n);
                    auto it = counted.find(id);
                    if (it == counted.end())
                        it = counted.emplace(id, runner.countRun(row.key)).first;
                    row.counts = it->second;
                }
                listener.rowDone(row);
                result.rows.push_back(row);
            }
            rowsBefore += groupSize;
        }
    }
    return result;
}

}  // namespace pellmore::series
