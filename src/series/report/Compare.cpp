// SPDX-License-Identifier: MIT
// `--compare OLD NEW`: each shared row's change of median with its interval
// and verdict, and what differs in the two runs' meta.
#include "series/report/Compare.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "series/MachineRecord.h"
#include "series/NumberText.h"
#include "series/Statistics.h"

namespace pellmore::series {
namespace {

// Meta fields every run measures anew, so they differ between any two.
bool measuredAnew(const std::string& field) {
    // rfind from position 0 can match only at the start: "clock.x" is skipped, "data.clock.x" is
    // not.
    return field.rfind("load_average", 0) == 0 || field.rfind("clock.", 0) == 0;
}

std::vector<std::string> differences(const std::map<std::string, std::string>& old,
                                     const std::map<std::string, std::string>& now) {
    // Pairs each field's old and new value. A field missing from one run keeps an empty string on
    // that side, so missing and empty count as equal. The map also puts the lines in field order.
    std::map<std::string, std::pair<std::string, std::string>> fields;
    for (const auto& [field, value] : old)
        fields[field].first = value;
    for (const auto& [field, value] : now)
        fields[field].second = value;
    std::vector<std::string> lines;
    for (const auto& [field, values] : fields) {
        const auto& [was, is] = values;
        // A build's flags are only there when that build ran.
        const bool buildInOneRun = field.rfind("builds.", 0) == 0 && (was.empty() || is.empty());
        if (was != is && !measuredAnew(field) && !buildInOneRun)
            lines.push_back(field + ": " + (was.empty() ? "(none)" : was) + " → " + (is.empty() ? "(none)" : is));
    }
    return lines;
}

// One bootstrap resample: draws as many values as there are, with repeats allowed, and returns
// their median. draw is the caller's scratch space, reused so that thousands of resamples need not
// allocate each time. values must not be empty.
double medianOfDraw(const std::vector<double>& values, SplitMix64& generator, std::vector<double>& draw) {
    draw.resize(values.size());
    for (double& v : draw)
        v = values[generator.below(values.size())];
    return median(draw);
}

std::string percent(double fraction) {
    const double percent = fraction * 100;
    // Negative numbers bring their own minus, so only the plus is added: 0.034 becomes "+3.4 %".
    // signbit also catches -0.0, which a test for less than zero would give a plus.
    return (std::signbit(percent) ? "" : "+") + fixedDecimals(percent, 1) + " %";
}

std::string verdictText(Verdict v) {
    switch (v) {
    case Verdict::Faster:
        return "faster";
    case Verdict::Slower:
        return "slower";
    case Verdict::NoChange:
        return "no change within noise";
    case Verdict::TooFewSamples:
        return "too few samples to tell";
    case Verdict::NotComparable:
        return "no verdict";
    }
    // Reached only by a value outside the enumerators. Having no default case lets the compiler
    // warn when a new verdict is not handled.
    return {};
}

// All the reference timings of a run's rows.
std::vector<double> referenceTimings(const SavedRun& run) {
    // Timings are pooled over all rows, so a row with more of them weighs more in the run's
    // median.
    std::vector<double> all;
    for (const SavedRow& row : run.rows)
        all.insert(all.end(), row.reference.begin(), row.reference.end());
    return all;
}

// A meta field's value, a string without its quotes; empty when the run has none.
std::string fieldOf(const SavedRun& run, const std::string& field) {
    const auto it = run.meta.find(field);
    if (it == run.meta.end())
        return {};
    const std::string& v = it->second;
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    return v.size() >= 2 && v.front() == '"' && v.back() == '"' ? v.substr(1, v.size() - 2) : v;
}

// "1000000 values of /usr/lib/pellmore/Pellmore.dat (fingerprint 0123456789abcdef)"
std::string dataOf(const SavedRun& run) {
    return fieldOf(run, "data.values") + " values of " + fieldOf(run, "data.path") + " (fingerprint " +
           fieldOf(run, "data.fingerprint") + ")";
}

// Why the two runs' rows cannot be called faster or slower, if they cannot.
std::string whyNoVerdicts(const SavedRun& old, const SavedRun& now, const RunComparison& c) {
    // The first reason found is the one given, and an empty result allows verdicts. The reference
    // medians and machineRatio in c must be set before the call. Missing fingerprints are ruled
    // out first, since two empty ones would compare as equal data.
    const std::string was = fieldOf(old, "data.fingerprint"), is = fieldOf(now, "data.fingerprint");
    if (was.empty() || is.empty())
        return std::string(was.empty() ? "the old" : "the new") + " run does not record the data it sorted";
    if (was != is)
        return "the runs sorted different data, " + dataOf(old) + ", then " + dataOf(now);
    if (c.oldReference <= 0 || c.newReference <= 0)
        return std::string(c.oldReference <= 0 ? "the old" : "the new") +
               " run does not record the machine's speed (its reference timings)";
    if (std::abs(c.machineRatio - 1) > kMachineDriftFraction) {
        // machineRatio is new time over old, so below 1 means a faster machine. The message turns
        // it into speed: 0.8 reads as 1 / 0.8 - 1, 25.0 % faster, and 1.25 as 20.0 % slower. The
        // limit itself is tested on the time ratio.
        const bool faster = c.machineRatio < 1;
        return "the machine ran " + fixedDecimals(std::abs(1 / c.machineRatio - 1) * 100, 1) + " % " +
               (faster ? "faster" : "slower") + " in the new run (its reference workload " +
               humanSeconds(c.oldReference) + " → " + humanSeconds(c.newReference) + "), beyond the ±" +
               fixedDecimals(kMachineDriftFraction * 100, 0) + " % a run's own timings of it spread";
    }
    return {};
}

}  // namespace

// A change must pass two tests: the whole interval lies on one side of 1, and the ratio itself is
// beyond the noise band. The band is symmetric in ratio: a fraction of 0.25 would put its edges at
// 1.25 and 0.8, so swapping the runs mirrors the verdict.
Verdict verdictOf(double ratio, const std::optional<Interval>& ci95) {
    if (!ci95)
        return Verdict::TooFewSamples;
    if (ci95->low > 1 && ratio > 1 + kNoiseFraction)
        return Verdict::Slower;
    if (ci95->high < 1 && ratio < 1 / (1 + kNoiseFraction))
        return Verdict::Faster;
    return Verdict::NoChange;
}

// Percentile bootstrap of new median over old. Each side needs kMinIntervalSamples values, or
// there is no interval. The seed fixes the draws, so the same samples give the same interval
// again.
std::optional<Interval> medianRatioInterval(const std::vector<double>& old, const std::vector<double>& now,
                                            uint64_t seed) {
    if (old.size() < kMinIntervalSamples || now.size() < kMinIntervalSamples)
        return std::nullopt;
    SplitMix64 generator(seed);
    std::vector<double> ratios(kBootstrapResamples), draw;
    for (double& r : ratios) {
        // The old median is drawn in its own statement because C++ does not fix the order in which
        // a division's operands are evaluated. In one expression, the two sides could take their
        // random numbers in either order and the interval could differ between compilers.
        const double was = medianOfDraw(old, generator, draw);
        r = medianOfDraw(now, generator, draw) / was;
    }
    // Cutting 2.5 % of the resampled ratios off each end leaves the middle 95 %.
    return Interval{quantile(ratios, 0.025), quantile(ratios, 0.975)};
}

// Follows the new run's row order: a row found in the old run becomes a change, any other goes to
// onlyNew. The old run's unmatched rows are collected afterwards.
RunComparison compareRuns(const SavedRun& old, const SavedRun& now) {
    RunComparison c;
    const std::vector<double> oldTimings = referenceTimings(old), newTimings = referenceTimings(now);
    c.oldReference = median(oldTimings);
    c.newReference = median(newTimings);
    // Without both reference medians the ratio is 1, so dividing by it below leaves the change as
    // timed.
    c.machineRatio = c.oldReference > 0 && c.newReference > 0 ? c.newReference / c.oldReference : 1;
    // Must come after the three assignments above, which whyNoVerdicts reads through c.
    c.noVerdicts = whyNoVerdicts(old, now, c);
    // Holds pointers into old.rows, which stays unchanged throughout the call. If a key occurs
    // twice, the later row wins.
    std::map<RowKey, const SavedRow*> oldRows;
    for (const SavedRow& row : old.rows)
        oldRows[row.key] = &row;
    std::map<RowKey, bool> seen;
    for (const SavedRow& row : now.rows) {
        seen[row.key] = true;
        const auto was = oldRows.find(row.key);
        if (was == oldRows.end()) {
            c.onlyNew.push_back(row.key);
            continue;
        }
        const SavedRow& before = *was->second;
        RowChange change{row.key, before.median, row.median, 0, {}, {}};
        if (before.usualReference > 0 && row.usualReference > 0) {
            // Both given at their machine's usual speed: each round's time
            // over its own reference timing, which the machine's speed
            // between and within the runs does not move.
            const std::vector<double> oldTimes = atUsualSpeed(before.samples, before.reference, 1),
                                      newTimes = atUsualSpeed(row.samples, row.reference, 1);
            change.ratio = median(newTimes) / median(oldTimes);
            change.ci95 = medianRatioInterval(oldTimes, newTimes);
        } else {
            // The samples as timed: a pinned run's shown median is at its
            // usual speed, which the other run's is not.
            change.ratio = median(row.samples) / median(before.samples) / c.machineRatio;
            change.ci95 = medianRatioInterval(before.samples, row.samples);
            // The interval is divided by the same factor as the ratio, so the two stay comparable:
            // at a machine ratio of 1.1, 1.10 to 1.32 becomes 1.00 to 1.20.
            if (change.ci95)
                change.ci95 = Interval{change.ci95->low / c.machineRatio, change.ci95->high / c.machineRatio};
        }
        // Ratio and interval are kept even when no verdict may be given, so the report can still
        // show them.
        change.verdict = c.noVerdicts.empty() ? verdictOf(change.ratio, change.ci95) : Verdict::NotComparable;
        c.changes.push_back(change);
    }
    for (const SavedRow& row : old.rows)
        if (!seen.count(row.key))
            c.onlyOld.push_back(row.key);
    c.metaDifferences = differences(old.meta, now.meta);
    return c;
}

std::string comparisonText(const RunComparison& c, const std::string& oldName, const std::string& newName) {
    std::string text;
    if (c.metaDifferences.empty()) {
        text += "The two runs' machines, builds and settings agree.\n";
    } else {
        text += "The two runs differ in:\n";
        for (const std::string& line : c.metaDifferences)
            text += "  " + line + "\n";
    }
    if (c.oldReference > 0 && c.newReference > 0)
        text += "\nThe machine's speed, the median of each run's reference timings: " + humanSeconds(c.oldReference) +
                " → " + humanSeconds(c.newReference) + " (" + percent(c.machineRatio - 1) +
                "); each change below is relative to it.\n";
    if (!c.noVerdicts.empty())
        text += "\nNo row is called faster or slower: " + c.noVerdicts + ".\n";
    text += "\nEach row's median in " + newName + " against " + oldName +
            ", with the 95 % interval of the change over both runs' rounds:\n";
    for (const RowChange& change : c.changes) {
        std::string interval = "-";
        if (change.ci95)
            interval = percent(change.ci95->low - 1) + " to " + percent(change.ci95->high - 1);
        // The two medians are the saved ones, while the percentage comes from samples corrected
        // for the machine's speed. It therefore need not equal the quotient of the medians beside
        // it.
        text += "  " + savedRowName(change.key) + ": " + humanSeconds(change.oldMedian) + " → " +
                humanSeconds(change.newMedian) + ", " + percent(change.ratio - 1) +
                (change.ci95 ? " (" + interval + ")" : "") + ", " + verdictText(change.verdict) + "\n";
    }
    if (c.changes.empty())
        text += "  (none: the runs share no row)\n";
    // An empty list adds nothing, not even its heading.
    const auto listAlone = [&text](const std::vector<RowKey>& keys, const std::string& name) {
        if (keys.empty())
            return;
        text += "\nOnly in " + name + ":\n";
        for (const RowKey& key : keys)
            text += "  " + savedRowName(key) + "\n";
    };
    listAlone(c.onlyOld, oldName);
    listAlone(c.onlyNew, newName);
    return text;
}

}  // namespace pellmore::series
