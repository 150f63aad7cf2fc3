// SPDX-License-Identifier: MIT
// The closing comparison of builds and sorts, and growth.
#include "series/report/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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
    // The map gives the groups in key order, and within a group the rows keep the order they came
    // in, which buildComparisons relies on. The groups hold pointers into rows, so that vector has
    // to outlive them and must not grow.
    std::map<std::invoke_result_t<KeyOf, const Row&>, std::vector<const Row*>> groups;
    for (const Row& r : rows)
        groups[keyOf(r)].push_back(&r);
    return groups;
}

// a over b, round by round, with a bootstrap seeded by the pair.
Comparison compared(const Row& a, const Row& b) {
    // Both keys are stored with the ratio so that the line writers can name each side later
    // without the rows.
    return {a.key, b.key, pairedRatio(a.seconds, b.seconds, mixSeeds(rowSeed(a.key), rowSeed(b.key)))};
}

// Returns copies. A caller that groups them has to keep the vector in a variable, since the groups
// point into it.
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
        // Without a checked row there is nothing to measure the others against, so the case yields
        // no comparison.
        if (checked == variants.end())
            continue;
        // Compares addresses, so just the reference row itself is left out: a case with three
        // variants gives two comparisons.
        for (const Row* r : variants)
            if (r != *checked)
                found.push_back(compared(*r, **checked));
    }
    return found;
}

// Within a case of equal N, order, sort and variant, each other build is put over one reference
// build. A case timed in a single build is skipped.
std::vector<Comparison> buildComparisons(const std::vector<Row>& rows) {
    std::vector<Comparison> found;
    const auto cases =
        groupedRows(rows, [](const Row& r) { return std::tuple(r.key.n, r.key.order, r.key.sort, r.key.variant); });
    for (const auto& [key, builds] : cases) {
        if (builds.size() < 2)
            continue;
        const auto fast =
            std::find_if(builds.begin(), builds.end(), [](const Row* r) { return r->key.build == kFastBuild; });
        // When the fast build was not timed, the first row of the group stands in, which is the
        // first in the order of rows.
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
        // The fastest is chosen by median; on a tie min_element takes the one that came first.
        const Row* fastest = *std::min_element(
            sorts.begin(), sorts.end(), [](const Row* x, const Row* y) { return x->stats.median < y->stats.median; });
        // Here the reference is the a side, the other way round from the build and variant
        // comparisons. With medians of 2 ms and 4 ms the ratio is therefore about 0.5, not 2.
        for (const Row* r : sorts)
            if (r != fastest)
                found.push_back(compared(*fastest, *r));
    }
    return found;
}

// The sum of squared residuals of a fit of points [first, last).
double squaredResiduals(const std::vector<std::pair<double, double>>& points, size_t first, size_t last,
                        const GrowthFit& fit) {
    // Residuals are taken between logarithms, so they measure factors rather than seconds. A point
    // at twice the line's time has a residual of log 2, about 0.69, and adds about 0.48 whether
    // the times are nanoseconds or seconds.
    double sum = 0;
    for (size_t i = first; i < last; ++i) {
        const double r = std::log(points[i].second) - (fit.logFactor + fit.exponent * std::log(points[i].first));
        sum += r * r;
    }
    return sum;
}

// The two lines that fit points (sorted by N) best, meeting at one of
// them, when the series is clearly curved.
std::optional<GrowthBend> bendOf(const std::vector<std::pair<double, double>>& points, double withinFactor) {
    // With three points the one possible split leaves two on each side, and two points fit any
    // line exactly, so that would prove nothing. A series that lies close to its single line needs
    // no bend either.
    if (points.size() < 4 || withinFactor < kBendWithinFactor)
        return std::nullopt;
    std::optional<GrowthBend> best;
    double bestSquares = 0;
    // Tries each inner point as the meeting place; the end points are left out because one side
    // would then be a single point.
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        const auto split = points.begin() + static_cast<std::ptrdiff_t>(k);
        // Point k belongs to both sides, which is what makes the lines share a meeting count. Of
        // five points, k = 2 gives the first three and the last three.
        const std::vector<std::pair<double, double>> below(points.begin(), split + 1), above(split, points.end());
        const auto lo = fitGrowth(below), hi = fitGrowth(above);
        // A side that cannot be fitted rules out this split, not the whole search.
        if (!lo || !hi)
            continue;
        const double squares =
            squaredResiduals(below, 0, below.size(), *lo) + squaredResiduals(above, 0, above.size(), *hi);
        // The strict comparison keeps the smaller N when two splits fit equally well.
        if (!best || squares < bestSquares) {
            best = GrowthBend{static_cast<int32_t>(points[k].first), lo->exponent, hi->exponent};
            bestSquares = squares;
        }
    }
    // The best split is still no bend when its two exponents hardly differ, for then the scatter
    // and not the slope caused the misfit.
    if (best && std::abs(best->below - best->above) < kBendExponentGap)
        return std::nullopt;
    return best;
}

// Fits one line for each build, sort and order of the checked rows. Series that cannot be fitted
// are appended to unfitted rather than dropped, and both kinds carry the counts left out, so the
// summary can explain them.
std::vector<Growth> growthFits(const std::vector<Row>& rows, double clockOverhead, const FitRange& range,
                               std::vector<Growth>& unfitted) {
    std::vector<Growth> found;
    const std::vector<Row> checked = checkedRows(rows);
    const auto series =
        groupedRows(checked, [](const Row& r) { return std::tuple(r.key.build, r.key.sort, r.key.order); });
    // Built once and reused for each count below the floor; leftOutWords gathers counts by equal
    // reason text, so the wording has to be identical.
    const std::string floor = "below the clock floor of " + humanSeconds(kClockFloorReadings * clockOverhead);
    for (const auto& [key, points] : series) {
        std::vector<std::pair<double, double>> xy;
        std::vector<LeftOutCount> leftOut;
        for (const Row* r : points) {
            // The tests run in this order and the first that applies gives the reason, so a count
            // has one reason at most. The range is inclusive: an n equal to range.from or range.to
            // is still fitted.
            if (r->key.n < range.from)
                leftOut.push_back({r->key.n, "below --fit-from"});
            else if (r->key.n > range.to)
                leftOut.push_back({r->key.n, "above --fit-to"});
            else if (!aboveClockFloor(r->stats.median, clockOverhead))
                leftOut.push_back({r->key.n, floor});
            else
                xy.emplace_back(r->key.n, r->stats.median);
        }
        // Looks at all the counts timed, not just those that remain. A series of one count is no
        // growth series and is passed over, while one whose counts were left out goes on and is
        // reported as unfitted.
        if (points.size() < 2)
            continue;
        const auto fitted = fittedGrowth(xy);
        Growth g = fitted.value_or(Growth{});
        // An unfitted series has no line, but growthLines prints how many counts it had to fit, so
        // that number is filled in by hand.
        if (!fitted)
            g.fit.points = xy.size();
        // The order of the members must match the tuple built in the grouping above. All three are
        // assigned by position, so a swap could compile and mislabel the series.
        std::tie(g.build, g.sort, g.order) = key;
        g.leftOut = leftOut;
        (fitted ? found : unfitted).push_back(g);
    }
    return found;
}

// kOrders.at throws for an order outside its table. Such codes can come from a saved file, but the
// rows here are a run's own.
std::string caseName(const std::string& first, int order, int32_t n) {
    return first + ", " + std::string(kOrders.at(order)) + ", N = " + groupedDigits(static_cast<uint64_t>(n));
}

std::string buildName(int build) { return buildOption(build); }

// Empty lines give an empty part without its heading, and summaryText relies on that to leave out
// both the part and its blank line.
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
    // The a side is the other build and the b side the reference, as buildComparisons stored them.
    // The case is named from a alone, since the pair agrees in all but the build.
    for (const Comparison& c : facts.builds)
        text += fittedLine(bullet + caseName(sortAndVariant(c.a), c.a.order, c.a.n) + ": " +
                               comparisonWords(buildName(c.a.build), buildName(c.b.build), c.ratio),
                           std::string(bullet.size() + 2, ' '));
    return section(
        "Builds, each against the " + buildName(kFastBuild) + " build (or the first one timed), round by round:", text);
}

std::string sortLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    // Here a is the fastest sort, so each line reads as the fastest against another one.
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

std::string groupedCount(int32_t n) { return groupedDigits(static_cast<uint64_t>(n)); }

// "N = 10 and 100 (below the clock floor of 250 ns), N = 1,000,000 (above
// --fit-to)": the counts left out, gathered by reason.
std::string leftOutWords(const std::vector<LeftOutCount>& leftOut) {
    // A vector of pairs rather than a map, so that the reasons appear in the order they were first
    // met instead of by alphabet.
    std::vector<std::pair<std::string, std::vector<int32_t>>> byReason;
    for (const LeftOutCount& c : leftOut) {
        auto same = std::find_if(byReason.begin(), byReason.end(), [&](const auto& r) { return r.first == c.reason; });
        if (same == byReason.end())
            same = byReason.insert(byReason.end(), {c.reason, {}});
        same->second.push_back(c.n);
    }
    std::string words;
    for (const auto& [reason, counts] : byReason) {
        std::string list;
        // The last count is joined with "and", the ones between with commas: 10, 100 and 1000 read
        // "10, 100 and 1,000", and a lone count gets no joiner.
        for (size_t i = 0; i < counts.size(); ++i)
            list += (i == 0 ? "" : i + 1 == counts.size() ? " and " : ", ") + groupedCount(counts[i]);
        // Different reasons are parted by a semicolon, because the lists of counts already use
        // commas.
        words += (words.empty() ? "" : "; ") + std::string("N = ") + list + " (" + reason + ")";
    }
    return words;
}

std::string seriesName(const Growth& g) {
    return buildName(g.build) + " " + std::string(sortTitle(g.sort)) + ", " + std::string(kOrders.at(g.order));
}

// Each series' exponent on a line of its own, what to make of it below.
std::string growthLines(const SummaryFacts& facts, const std::string& bullet) {
    std::string text;
    // Detail lines are set in two spaces deeper than the series they belong to, so in markdown
    // they become a nested list.
    const std::string more = "  " + bullet;
    for (const Growth& g : facts.growth) {
        text += bullet + seriesName(g) + ": time ∝ N^" + fixedDecimals(g.fit.exponent, 2) + " over " +
                std::to_string(g.fit.points) + " counts, " + groupedCount(g.lowN) + " to " + groupedCount(g.highN) +
                "\n" + more + "the points lie within ×" + fixedDecimals(g.withinFactor, 2) + " of the line\n";
        // A bend is an addition to the single exponent above it, not a replacement: both are
        // printed when the series is curved.
        if (g.bend)
            text += more + "curved: N^" + fixedDecimals(g.bend->below, 1) + " below " + groupedCount(g.bend->n) +
                    ", N^" + fixedDecimals(g.bend->above, 1) + " above\n";
        if (!g.leftOut.empty())
            text += fittedLine(more + "left out: " + leftOutWords(g.leftOut), more + "  ");
    }
    // These come after the fitted series and have no exponent, range or spread to show. The count
    // that remained is set against the fewest a fit takes, and the reasons for the missing ones
    // follow.
    for (const Growth& g : facts.unfitted) {
        text += bullet + seriesName(g) + ": no exponent, " + std::to_string(g.fit.points) +
                (g.fit.points == 1 ? " count" : " counts") + " to fit and " + std::to_string(kFewestFitCounts) +
                " needed\n";
        if (!g.leftOut.empty())
            text += fittedLine(more + "left out: " + leftOutWords(g.leftOut), more + "  ");
    }
    return section("Growth, log time fitted against log N by least squares:", text);
}

std::string firstCallLines(const SummaryFacts& facts, const std::string& bullet) {
    // The ratios are unset when no row had both a first call and a positive median, and the part
    // then vanishes from the summary.
    if (!facts.firstCallRatios)
        return {};
    const auto& [low, middle, high] = *facts.firstCallRatios;
    return "First calls, each worker process's cold first call of a row (as a fresh window's first Go):\n" + bullet +
           "took " + ratioDigits(low) + "–" + ratioDigits(high) + "× the row's median, " + ratioDigits(middle) +
           "× in the middle row; the medians above are of warm calls\n";
}

// A change as a signed per cent: "+8.3 %", "−2.1 %".
std::string signedPercent(double fraction) {
    // The sign is written separately and the digits come from the absolute value, so the
    // typographic minus can replace the hyphen. A fraction of -0.021 gives "−2.1 %", and exactly
    // zero gets a plus.
    return (fraction < 0 ? "−" : "+") + fixedDecimals(std::abs(fraction) * 100, 1) + " %";
}

std::string machineLines(const SummaryFacts& facts, const std::string& bullet) {
    if (!facts.machine)
        return {};
    const MachineSpeed& m = *facts.machine;
    std::string text = "Machine speed, a fixed reference workload timed in every worker at each round:\n";
    text += bullet + "took " + humanSeconds(m.median) + " at the median of " + std::to_string(m.timings) +
            " timings, from " + signedPercent(m.lowest) + " to " + signedPercent(m.highest) + " of it\n";
    if (const auto& usual = facts.usualSpeed) {
        // A range is printed when the rows were scaled to different usual timings; when least and
        // most are equal, one figure is enough.
        const std::string times =
            humanSeconds(usual->least) + (usual->most > usual->least ? "–" + humanSeconds(usual->most) : std::string());
        const std::string cpu = facts.pinnedCpu ? " on CPU " + std::to_string(*facts.pinnedCpu) : std::string();
        text += fittedLine(bullet + "the rows are at its usual speed" + cpu + ": " + times +
                               ", the median of this run and the " + std::to_string(usual->recordedRuns) +
                               " recorded before it in the last hour",
                           bullet + "  ");
        text += bullet + "  (each round's times over its own reference timing, times the usual one)\n";
    }
    // Names each round that strayed too far, down to the build's worker, so that odd rows can be
    // traced to the moment the machine changed speed.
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
    // Pinned already, the advice is a quieter moment or more rounds.
    const std::string advice = facts.pinnedCpu ? "re-run them when CPU " + std::to_string(*facts.pinnedCpu) +
                                                     " is quiet, or with more rounds (--repeat)"
                                               : "re-run them on a quiet CPU (--cpu)";
    // The part has two independent halves: rows with too wide an interval, then rows with none at
    // all. Either can be missing, so the second adds its parting blank line just when the first
    // has text.
    std::string part = section("Unsteady, each median's 95 % interval wider than ±" +
                                   fixedDecimals(kUnsteadyPercent, 0) + " %; " + advice + ":",
                               text);
    if (facts.rowsWithoutInterval > 0)
        part += (part.empty() ? "" : "\n") + std::string("No interval for the medians of ") +
                std::to_string(facts.rowsWithoutInterval) + (facts.rowsWithoutInterval == 1 ? " row" : " rows") + ": " +
                std::to_string(facts.fewestRuns) + (facts.fewestRuns == 1 ? " round is" : " rounds are") +
                " too few, " + std::to_string(kMinIntervalSamples) + " or more give one (--repeat).\n";
    return part;
}

}  // namespace

// Timings of zero or less count as not taken and are left out. When none remain the result is
// empty, which also keeps the median below from being asked of an empty list.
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
    // The extremes become changes against the median: with a median of 10 ms, a fastest of 9 ms
    // gives -0.1 and a slowest of 12 ms gives 0.2.
    m.lowest = *low / m.median - 1;
    m.highest = *high / m.median - 1;
    // Goes over the full list again because the timing's round, order and build are needed too.
    // The test for positive seconds is repeated, or an untaken timing of 0 would read as a change
    // of -1 and be listed.
    for (const ReferenceTiming& t : references) {
        const double change = t.seconds / m.median - 1;
        if (t.seconds > 0 && std::abs(change) > kMachineRoundFraction)
            m.beyond.emplace_back(t, change);
    }
    return m;
}

// Takes the points by value because it sorts them; bendOf needs them in order of N to split them
// into a lower and an upper side.
std::optional<Growth> fittedGrowth(std::vector<std::pair<double, double>> points) {
    Growth g;
    std::sort(points.begin(), points.end());
    for (const auto& [n, t] : points) {
        // A lowN of 0 stands for no count seen yet, so the first point sets it and later ones can
        // lower it.
        g.lowN = g.lowN == 0 ? static_cast<int32_t>(n) : std::min(g.lowN, static_cast<int32_t>(n));
        g.highN = std::max(g.highN, static_cast<int32_t>(n));
    }
    const auto fit = points.size() >= kFewestFitCounts ? fitGrowth(points) : std::nullopt;
    if (!fit)
        return std::nullopt;
    g.fit = *fit;
    // The largest distance from the line in logarithms, turned back into a factor by exp. A time
    // 1.2 times the line and one of the line over 1.2 both lie about 0.18 away, and both give
    // ×1.2.
    double widest = 0;
    for (const auto& [n, t] : points)
        widest = std::max(widest, std::abs(std::log(t) - (fit->logFactor + fit->exponent * std::log(n))));
    g.withinFactor = std::exp(widest);
    // Has to follow withinFactor, which decides whether a bend is looked for at all.
    g.bend = bendOf(points, g.withinFactor);
    return g;
}

// Gathers the facts that summaryText puts into words. It does not set pinnedCpu or stoppedByLimit,
// and leaves recordedRuns at 0, so a caller that wants those told has to fill them in before the
// text is made.
SummaryFacts summaryFacts(const std::vector<Row>& rows, double clockOverhead, const FitRange& fitRange,
                          const std::vector<ReferenceTiming>& references) {
    SummaryFacts facts;
    facts.machine = machineSpeed(references);
    for (const Row& r : rows) {
        // A usualReference of 0 marks a row whose figures are as timed, which has no part in the
        // usual speed.
        if (r.usualReference <= 0)
            continue;
        // The first scaled row starts both ends of the range, so that least does not begin at 0
        // and stay there.
        if (!facts.usualSpeed)
            facts.usualSpeed = SummaryFacts::UsualSpeed{r.usualReference, r.usualReference, 0};
        facts.usualSpeed->least = std::min(facts.usualSpeed->least, r.usualReference);
        facts.usualSpeed->most = std::max(facts.usualSpeed->most, r.usualReference);
    }
    facts.builds = buildComparisons(rows);
    facts.sorts = sortComparisons(rows);
    facts.variants = variantComparisons(rows);
    // The series without a fit arrive through the last argument, so this one call fills both
    // growth and unfitted.
    facts.growth = growthFits(rows, clockOverhead, fitRange, facts.unfitted);
    facts.clockFloor = kClockFloorReadings * clockOverhead;
    std::vector<double> firstRatios;
    for (const Row& r : rows) {
        // One ratio for each row: the median of its first calls over its warm median, so 3 ms
        // against 2 ms gives 1.5. The test for a positive median guards the division.
        if (!r.first.empty() && r.stats.median > 0)
            firstRatios.push_back(median(r.first) / r.stats.median);
        if (const auto reason = unsteadyReason(r.stats))
            facts.unsteady.push_back({r.key, *reason});
        if (!r.stats.medianCi95)
            ++facts.rowsWithoutInterval;
        // As with lowN, 0 means that no row has been seen yet. The lowest number of rounds is what
        // unsteadyLines quotes when intervals are missing.
        facts.fewestRuns = facts.fewestRuns == 0 ? r.stats.runs : std::min(facts.fewestRuns, r.stats.runs);
    }
    if (!firstRatios.empty()) {
        // Sorted so that the first and last are the lowest and highest ratio.
        std::sort(firstRatios.begin(), firstRatios.end());
        facts.firstCallRatios = {firstRatios.front(), median(firstRatios), firstRatios.back()};
    }
    return facts;
}

// Joins the parts in a fixed order with a blank line between them. Empty parts add nothing, so the
// text neither starts with a blank line nor has two in a row.
std::string summaryText(const SummaryFacts& facts, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet) {
    std::string text;
    for (const std::string& part :
         {buildLines(facts, bullet), sortLines(facts, bullet), variantLines(facts, bullet), growthLines(facts, bullet),
          machineLines(facts, bullet), firstCallLines(facts, bullet), unsteadyLines(facts, bullet)})
        if (!part.empty())
            text += (text.empty() ? "" : "\n") + part;
    // Skipped rows were not run, so they are listed with an estimated duration instead of a
    // measurement.
    if (!skipped.empty()) {
        text += (text.empty() ? "" : "\n") + std::string("Skipped, estimated above --max-seconds ") +
                shortestNumber(maxSeconds) + ":\n";
        for (const SkippedRow& s : skipped)
            text += bullet + rowName(s.key) + ": about " + roughDuration(s.estimatedSeconds) + "\n";
    }
    // Unlike the skipped rows, these were timed and did yield figures, just from fewer rounds, so
    // the number of rounds is given.
    if (!facts.stoppedByLimit.empty()) {
        text += (text.empty() ? "" : "\n") + std::string("Stopped once their runs passed --max-seconds ") +
                shortestNumber(maxSeconds) + ", with the rounds they had:\n";
        for (const auto& [key, rounds] : facts.stoppedByLimit)
            text += bullet + rowName(key) + ": " + std::to_string(rounds) + (rounds == 1 ? " round" : " rounds") + "\n";
    }
    return text;
}

}  // namespace pellmore::series
