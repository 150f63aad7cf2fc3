// SPDX-License-Identifier: MIT
#include "series/report/Summary.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>
#include <type_traits>

#include "series/Durations.h"
#include "series/Names.h"
#include "series/NumberText.h"
#include "series/Seeds.h"
#include "series/report/Comparisons.h"

namespace pellmore::series {

namespace {

// The rows by a key of theirs, in key order.
template <class KeyOf>
auto groupedRows(const std::vector<Row>& rows, KeyOf keyOf) {
    std::map<std::invoke_result_t<KeyOf, const Row&>, std::vector<const Row*>> groups;
    for (const Row& r : rows)
        groups[keyOf(r)].push_back(&r);
    return groups;
}

// a over b, round by round, with a bootstrap seeded by the pair.
Comparison compared(const Row& a, const Row& b) {
    return {a.key, b.key, pairedRatio(a.seconds, b.seconds, mixSeeds(rowSeed(a.key), rowSeed(b.key)))};
}

std::vector<Row> checkedRows(const std::vector<Row>& rows) {
    std::vector<Row> checked;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(checked),
                 [](const Row& r) { return r.key.variant == kCheckedVariant; });
    return checked;
}

// Each unchecked and per-access row against the checked row of its build,
// sort, order and N.
std::vector<Comparison> variantComparisons(const std::vector<Row>& rows) {
    std::vector<Comparison> found;
    const auto cases =
        groupedRows(rows, [](const Row& r) { return std::tuple(r.key.n, r.key.order, r.key.build, r.key.sort); });
    for (const auto& [key, variants] : cases) {
        const auto checked = std::find_if(variants.begin(), variants.end(),
                                          [](const Row* r) { return r->key.variant == kCheckedVariant; });
        if (checked == variants.end())
            continue;
        for (const Row* r : variants)
            if (r != *checked)
                found.push_back(compared(*r, **checked));
    }
    return found;
}

std::vector<Comparison> buildComparisons(const std::vector<Row>& rows) {
    std::vector<Comparison> found;
    const auto cases =
        groupedRows(rows, [](const Row& r) { return std::tuple(r.key.n, r.key.order, r.key.sort, r.key.variant); });
    for (const auto& [key, builds] : cases) {
        if (builds.size() < 2)
            continue;
        const auto fast =
            std::find_if(builds.begin(), builds.end(), [](const Row* r) { return r->key.build == kFastBuild; });
        const Row* ref = fast != builds.end() ? *fast : builds.front();
        for (const Row* r : builds)
            if (r != ref)
                found.push_back(compared(*r, *ref));
    }
    return found;
}

// The sorts as the programs run them: the checked rows alone.
std::vector<Comparison> sortComparisons(const std::vector<Row>& rows) {
    std::vector<Comparison> found;
    const std::vector<Row> checked = checkedRows(rows);
    const auto cases = groupedRows(checked, [](const Row& r) { return std::tuple(r.key.n, r.key.order, r.key.build); });
    for (const auto& [key, sorts] : cases) {
        if (sorts.size() < 2)
            continue;
        const Row* fastest = *std::min_element(
            sorts.begin(), sorts.end(), [](const Row* x, const Row* y) { return x->stats.median < y->stats.median; });
        for (const Row* r : sorts)
            if (r != fastest)
                found.push_back(compared(*fastest, *r));
    }
    return found;
}

std::vector<Growth> growthFits(const std::vector<Row>& rows, double clockOverhead) {
    std::vector<Growth> found;
    const std::vector<Row> checked = checkedRows(rows);
    const auto series =
        groupedRows(checked, [](const Row& r) { return std::tuple(r.key.build, r.key.sort, r.key.order); });
    for (const auto& [key, points] : series) {
        std::vector<std::pair<double, double>> xy;
        Growth g{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, 0, 0};
        for (const Row* r : points) {
            if (!aboveClockFloor(r->stats.median, clockOverhead))
                continue;
            xy.emplace_back(r->key.n, r->stats.median);
            g.lowN = xy.size() == 1 ? r->key.n : std::min(g.lowN, r->key.n);
            g.highN = std::max(g.highN, r->key.n);
        }
        if (xy.size() < 3)
            continue;
        if (const auto fit = fitGrowth(xy)) {
            g.fit = *fit;
            found.push_back(g);
        }
    }
    return found;
}

std::string caseName(const std::string& first, int order, int32_t n) {
    return first + ", " + std::string(kOrders.at(order)) + ", N = " + groupedDigits(static_cast<uint64_t>(n));
}

std::string buildName(int build) { return buildOption(build); }

std::string section(const std::string& heading, const std::string& lines) {
    return lines.empty() ? lines : heading + "\n" + lines;
}

// A sort as a builds line names it: with its variant when that is not the
// checked routine, so the lines of one case's variants tell apart.
std::string sortAndVariant(const RowKey& key) {
    std::string name(sortTitle(key.sort));
    return key.variant == kCheckedVariant ? name : name + " " + std::string(kVariants.at(key.variant));
}

std::string buildLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    for (const Comparison& c : facts.builds)
        text += fittedLine(bullet + caseName(sortAndVariant(c.a), c.a.order, c.a.n) + ": " +
                               comparisonWords(buildName(c.a.build), buildName(c.b.build), c.ratio),
                           std::string(bullet.size() + 2, ' '));
    return section(
        "Builds, each against the " + buildName(kFastBuild) + " build (or the first one timed), round by round:", text);
}

std::string sortLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    for (const Comparison& c : facts.sorts)
        text += fittedLine(bullet + caseName(buildName(c.a.build), c.a.order, c.a.n) + ": " +
                               comparisonWords(sortTitle(c.a.sort), sortTitle(c.b.sort), c.ratio),
                           std::string(bullet.size() + 2, ' '));
    return section("Sorts, each against the fastest of its build, order and N, round by round:", text);
}

std::string variantLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    for (const Comparison& c : facts.variants)
        text += fittedLine(
            bullet + caseName(buildName(c.a.build) + " " + std::string(sortTitle(c.a.sort)), c.a.order, c.a.n) + ": " +
                comparisonWords(kVariants.at(c.a.variant), kVariants.at(c.b.variant), c.ratio),
            std::string(bullet.size() + 2, ' '));
    return section("Variants, each against the checked routine the program runs, round by round:", text);
}

std::string growthLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    for (const Growth& g : facts.growth)
        text += bullet + buildName(g.build) + " " + std::string(sortTitle(g.sort)) + ", " +
                std::string(kOrders.at(g.order)) + ": time ∝ N^" + fixedDecimals(g.fit.exponent, 2) + " (" +
                std::to_string(g.fit.points) + " counts, " + groupedDigits(static_cast<uint64_t>(g.lowN)) + " to " +
                groupedDigits(static_cast<uint64_t>(g.highN)) + "; rms of log time " + fixedDecimals(g.fit.rms, 2) +
                ")\n";
    return section(
        "Growth, log time fitted against log N, over medians of " + humanSeconds(facts.clockFloor) + " or more:", text);
}

std::string firstCallLines(const SummaryFacts& facts, const std::string& bullet) {
    if (!facts.firstCallRatios)
        return {};
    const auto& [low, middle, high] = *facts.firstCallRatios;
    return "First calls, each worker process's cold first call of a row (as a fresh window's first Go):\n" + bullet +
           "took " + ratioDigits(low) + "–" + ratioDigits(high) + "× the row's median, " + ratioDigits(middle) +
           "× in the middle row; the medians above are of warm calls\n";
}

// A change as a signed per cent: "+8.3 %", "−2.1 %".
std::string signedPercent(double fraction) {
    return (fraction < 0 ? "−" : "+") + fixedDecimals(std::abs(fraction) * 100, 1) + " %";
}

std::string machineLines(const SummaryFacts& facts, const std::string& bullet) {
    if (!facts.machine)
        return {};
    const MachineSpeed& m = *facts.machine;
    std::string text = "Machine speed, a fixed reference workload timed in every worker at each round:\n";
    text += bullet + "took " + humanSeconds(m.median) + " at the median of " + std::to_string(m.timings) +
            " timings, from " + signedPercent(m.lowest) + " to " + signedPercent(m.highest) + " of it\n";
    for (const auto& [t, change] : m.beyond)
        text += fittedLine(bullet + "beyond ±" + fixedDecimals(kMachineRoundFraction * 100, 0) + " %: round " +
                               std::to_string(t.round) + " of " + std::string(kOrders.at(t.order)) +
                               " N = " + groupedDigits(static_cast<uint64_t>(t.n)) + ", the " + buildName(t.build) +
                               " worker: " + signedPercent(change),
                           bullet + "  ");
    return text;
}

std::string unsteadyLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    for (const UnsteadyRow& u : facts.unsteady)
        text += fittedLine(bullet + rowName(u.key) + ": " + u.reason, bullet + "  ");
    std::string part = section("Unsteady, each median's 95 % interval wider than ±" +
                                   fixedDecimals(kUnsteadyPercent, 0) + " %; re-run them on a quiet CPU (--cpu):",
                               text);
    if (facts.rowsWithoutInterval > 0)
        part += (part.empty() ? "" : "\n") + std::string("No interval for the medians of ") +
                std::to_string(facts.rowsWithoutInterval) + (facts.rowsWithoutInterval == 1 ? " row" : " rows") + ": " +
                std::to_string(facts.fewestRuns) + (facts.fewestRuns == 1 ? " round is" : " rounds are") +
                " too few, " + std::to_string(kMinIntervalSamples) + " or more give one (--repeat).\n";
    return part;
}

}  // namespace

std::optional<MachineSpeed> machineSpeed(const std::vector<ReferenceTiming>& references) {
    std::vector<double> seconds;
    for (const ReferenceTiming& t : references)
        if (t.seconds > 0)
            seconds.push_back(t.seconds);
    if (seconds.empty())
        return std::nullopt;
    MachineSpeed m;
    m.median = median(seconds);
    m.timings = seconds.size();
    const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
    m.lowest = *low / m.median - 1;
    m.highest = *high / m.median - 1;
    for (const ReferenceTiming& t : references) {
        const double change = t.seconds / m.median - 1;
        if (t.seconds > 0 && std::abs(change) > kMachineRoundFraction)
            m.beyond.emplace_back(t, change);
    }
    return m;
}

SummaryFacts summaryFacts(const std::vector<Row>& rows, double clockOverhead,
                          const std::vector<ReferenceTiming>& references) {
    SummaryFacts facts;
    facts.machine = machineSpeed(references);
    facts.builds = buildComparisons(rows);
    facts.sorts = sortComparisons(rows);
    facts.variants = variantComparisons(rows);
    facts.growth = growthFits(rows, clockOverhead);
    facts.clockFloor = kClockFloorReadings * clockOverhead;
    std::vector<double> firstRatios;
    for (const Row& r : rows) {
        if (!r.first.empty() && r.stats.median > 0)
            firstRatios.push_back(median(r.first) / r.stats.median);
        if (const auto reason = unsteadyReason(r.stats))
            facts.unsteady.push_back({r.key, *reason});
        if (!r.stats.medianCi95)
            ++facts.rowsWithoutInterval;
        facts.fewestRuns = facts.fewestRuns == 0 ? r.stats.runs : std::min(facts.fewestRuns, r.stats.runs);
    }
    if (!firstRatios.empty()) {
        std::sort(firstRatios.begin(), firstRatios.end());
        facts.firstCallRatios = {firstRatios.front(), median(firstRatios), firstRatios.back()};
    }
    return facts;
}

std::string summaryText(const SummaryFacts& facts, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet) {
    std::string text;
    for (const std::string& part :
         {buildLines(facts, bullet), sortLines(facts, bullet), variantLines(facts, bullet), growthLines(facts, bullet),
          machineLines(facts, bullet), firstCallLines(facts, bullet), unsteadyLines(facts, bullet)})
        if (!part.empty())
            text += (text.empty() ? "" : "\n") + part;
    if (!skipped.empty()) {
        text += (text.empty() ? "" : "\n") + std::string("Skipped, estimated above --max-seconds ") +
                shortestNumber(maxSeconds) + ":\n";
        for (const SkippedRow& s : skipped)
            text += bullet + rowName(s.key) + ": about " + roughDuration(s.estimatedSeconds) + "\n";
    }
    return text;
}

}  // namespace pellmore::series
