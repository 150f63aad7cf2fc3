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

std::vector<RowKey> groupKeys(const SeriesPlan& plan, int order, int32_t n) {
    std::vector<RowKey> keys;
    for (int build : plan.builds)
        for (int sort : plan.sorts)
            for (int variant : plan.variants)
                if (sort != kStdSort || variant == kCheckedVariant)
                    keys.push_back({build, sort, order, n, variant});
    return keys;
}

namespace {

// The pass number of a calibration's inputs, apart from the warm-up passes
// and the measured one.
constexpr int kCalibrationPass = -1;

// The median of the run's reference timings so far; 0 for none.
double medianReference(const std::vector<ReferenceTiming>& references) {
    std::vector<double> seconds;
    for (const ReferenceTiming& t : references)
        if (t.seconds > 0)
            seconds.push_back(t.seconds);
    return median(seconds);
}

// The row's statistics, at the machine's usual speed when the plan has a
// record of it and the row a reference timing at every round.
void summarizeRow(Row& row, const SeriesPlan& plan, const std::vector<ReferenceTiming>& references) {
    if (plan.recentReferences && hasEveryReference(row.seconds, row.reference)) {
        const double thisRun = medianReference(references);
        row.usualReference = usualReference(*plan.recentReferences, thisRun);
        row.usualError = usualReferenceError(*plan.recentReferences, thisRun);
    }
    row.stats = summarize(atUsualSpeed(row.seconds, row.reference, row.usualReference), rowSeed(row.key));
    if (row.stats.medianCi95 && row.usualError > 0)
        row.stats.medianCi95 = withUsualError(*row.stats.medianCi95, row.stats.median, row.usualError);
}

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

// The counts of a routine depend on its input alone, so each (sort, order,
// N) is counted once and shared by the builds and variants.
using CountedWork = std::map<std::tuple<int, int, int32_t>, WorkCounts>;

// One group of rows (an order and N) through its phases: the rows chosen
// by their estimates, the rounds (a fresh process's warm-up, the reference
// timings, the measured runs, the rows that leave), the stops told, and
// the rows handed on.
class GroupRun {
public:
    GroupRun(const SeriesPlan& plan, Runner& runner, SeriesListener& listener, SeriesResult& result, int order,
             int32_t n)
        : plan_(plan),
          runner_(runner),
          listener_(listener),
          result_(result),
          stop_{order, n, 0, StopReason::Repeat, 0} {}

    // Rows [rowsBefore, rowsBefore + the group's size) of totalRows.
    void run(size_t rowsBefore, size_t totalRows, CountedWork& counted) {
        rowsBefore_ = rowsBefore;
        totalRows_ = totalRows;
        if (!chooseRows())
            return;
        for (int round = 1;; ++round) {
            if (!plan_.repeatAuto && stop_.rounds == plan_.repeat)
                break;
            std::vector<size_t> open;
            for (size_t i = 0; i < group_.size(); ++i)
                if (!left_[i])
                    open.push_back(i);
            if (open.empty())
                break;
            if ((round - 1) % roundsPerProcess(plan_) == 0)
                startProcess(round, open);
            timeRound(round, open);
            ++stop_.rounds;
            noteLeaving();
        }
        tellStops();
        handOn(counted);
    }

private:
    // The group's rows, each estimated first: one whose runs would take
    // longer than --max-seconds is skipped, one longer than a minute told.
    // False when none is left.
    bool chooseRows() {
        for (const RowKey& key : groupKeys(plan_, stop_.order, stop_.n)) {
            const double perRun = runEstimate(key, result_.rows, plan_, runner_);
            const int runs = runsPerRow(plan_, perRun);
            const double estimate = perRun * runs;
            const std::string runsShown = (plan_.repeatAuto ? "at least " : "") + runsText(runs);
            if (plan_.maxSeconds && estimate > *plan_.maxSeconds) {
                result_.skipped.push_back({key, estimate});
                listener_.notice("skipping " + rowName(key) + ": its " + runsShown + " would take about " +
                                 roughDuration(estimate) + ", above --max-seconds");
                continue;
            }
            if (estimate > kLongRowSeconds)
                listener_.notice(rowName(key) + ": its " + runsShown + " will take about " + roughDuration(estimate));
            Row row;
            row.key = key;
            group_.push_back(row);
            estimates_.push_back(perRun);
        }
        for (const Row& row : group_)
            if (std::find(builds_.begin(), builds_.end(), row.key.build) == builds_.end())
                builds_.push_back(row.key.build);
        spent_.assign(group_.size(), 0.0);
        left_.assign(group_.size(), false);
        return !group_.empty();
    }

    // Row i takes turn t of the round's rotation among the open rows.
    static size_t rowOfTurn(int round, const std::vector<size_t>& open, size_t turn) {
        return open[contenderOfTurn(static_cast<size_t>(round - 1), turn, open.size())];
    }

    // Before a run of calls calls of row i.
    void progress(int round, bool warmup, size_t i, int32_t calls) {
        const Row& row = group_[i];
        const double perCall = row.seconds.empty() ? estimates_[i] : median(row.seconds);
        const int roundsShown = plan_.repeatAuto ? kAutoMaxRounds : plan_.repeat;
        listener_.progress({rowsBefore_, group_.size(), totalRows_, round, roundsShown, warmup, row.key,
                            plan_.repeatAuto, perCall * calls});
    }

    // A batch found for a short row, or for one whose batch fell short.
    void findBatch(Row& row, int round) {
        row.batch = runner_.calibrate(row.key, plan_.batchTarget, roundInputs(plan_, round, kCalibrationPass, false));
    }

    // A fresh process for each build, warmed up inside: the first pass
    // gives each row's cold call, on the window's own arrangement in the
    // group's first process. Short rows find their batch once warm.
    void startProcess(int round, const std::vector<size_t>& open) {
        runner_.startProcesses();
        for (int pass = 1; pass <= plan_.warmup; ++pass) {
            const InputDraw inputs = roundInputs(plan_, round, pass, round == 1 && pass == 1);
            for (size_t turn = 0; turn < open.size(); ++turn) {
                const size_t i = rowOfTurn(round, open, turn);
                const Row& row = group_[i];
                if (round > 1 && median(row.seconds) * row.batch >= kWarmCallSeconds)
                    continue;
                progress(round, true, i, 1);
                const double seconds = runner_.timeRun(group_[i].key, 1, inputs);
                spent_[i] += seconds;
                if (pass == 1)
                    group_[i].first.push_back(seconds);
            }
        }
        for (size_t i = 0; round == 1 && i < group_.size() && plan_.batchTarget > 0; ++i)
            if (estimates_[i] < kCalibrateBelowTargets * plan_.batchTarget)
                findBatch(group_[i], round);
    }

    // The round's reference timings, then one run of every open row.
    void timeRound(int round, const std::vector<size_t>& open) {
        std::map<int, double> reference;
        for (int build : builds_) {
            reference[build] = runner_.timeReference(build);
            result_.references.push_back({stop_.order, stop_.n, round, build, reference[build]});
        }
        const InputDraw inputs = roundInputs(plan_, round, 0, round == 1 && plan_.warmup == 0);
        for (size_t turn = 0; turn < open.size(); ++turn) {
            const size_t i = rowOfTurn(round, open, turn);
            Row& row = group_[i];
            progress(round, false, i, row.batch);
            const double seconds = runner_.timeRun(row.key, row.batch, inputs);
            spent_[i] += seconds * row.batch;
            row.seconds.push_back(seconds);
            row.reference.push_back(reference[row.key.build]);
            // A batch well short of its target times the clock as much as
            // the routine: find the batch again.
            if (plan_.batchTarget > 0 && seconds * row.batch < plan_.batchTarget / 2)
                findBatch(row, round);
        }
    }

    // With repeatAuto a row leaves the rotation on its own and the rest go
    // on; a row's runs are still the group's first rounds, so any two rows
    // compare over the rounds they share.
    void noteLeaving() {
        for (size_t i = 0; i < group_.size(); ++i) {
            if (left_[i])
                continue;
            if (const auto reason = rowStop(plan_, group_[i], spent_[i])) {
                left_[i] = true;
                stops_.push_back({group_[i].key, stop_.rounds, *reason, intervalPercent(group_[i])});
            }
        }
    }

    // Each row that left early, and with repeatAuto the group's own stop.
    void tellStops() {
        for (const RowRounds& r : stops_)
            listener_.notice(rowStopNotice(r, plan_));
        if (plan_.repeatAuto) {
            stop_.reason = groupStop(stops_);
            const auto [percent, row] = widestInterval(group_);
            stop_.widestPercent = percent;
            listener_.notice(stopNotice(stop_, plan_, rowName(row->key)));
        }
        result_.rowStops.insert(result_.rowStops.end(), stops_.begin(), stops_.end());
        result_.groups.push_back(stop_);
    }

    // Each row with its statistics and, with --counts, its work, handed on.
    void handOn(CountedWork& counted) {
        for (Row& row : group_) {
            summarizeRow(row, plan_, result_.references);
            if (plan_.counting && row.key.sort != kStdSort) {
                const auto id = std::make_tuple(row.key.sort, row.key.order, row.key.n);
                auto it = counted.find(id);
                if (it == counted.end())
                    it = counted.emplace(id, runner_.countRun(row.key)).first;
                row.counts = it->second;
            }
            listener_.rowDone(row);
            result_.rows.push_back(row);
        }
    }

    const SeriesPlan& plan_;
    Runner& runner_;
    SeriesListener& listener_;
    SeriesResult& result_;
    GroupRounds stop_;
    size_t rowsBefore_ = 0, totalRows_ = 0;
    std::vector<Row> group_;
    std::vector<double> estimates_;  // each row's seconds per call, before its first run
    std::vector<int> builds_;        // the builds of the group's rows, in their order
    std::vector<double> spent_;      // seconds each row's runs took
    std::vector<bool> left_;         // rows out of the rotation
    std::vector<RowRounds> stops_;   // in the order the rows left
};

}  // namespace

SeriesResult runSeries(const SeriesPlan& plan, Runner& runner, SeriesListener& listener) {
    SeriesResult result;
    const size_t groupSize = groupKeys(plan, kRandomOrder, 0).size();
    const size_t totalRows = groupSize * plan.orders.size() * plan.counts.size();
    size_t rowsBefore = 0;
    CountedWork counted;
    for (int32_t n : plan.counts) {
        for (int order : plan.orders) {
            GroupRun(plan, runner, listener, result, order, n).run(rowsBefore, totalRows, counted);
            rowsBefore += groupSize;
        }
    }
    return result;
}

}  // namespace pellmore::series
