// SPDX-License-Identifier: MIT
// `--compare OLD NEW`: each shared row's change of median with its interval
// and verdict, and what differs in the two runs' meta.
#include "series/report/Compare.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "series/NumberText.h"
#include "series/Statistics.h"

namespace pellmore::series {
namespace {

// Meta fields every run measures anew, so they differ between any two.
bool measuredAnew(const std::string& field) {
    return field.rfind("load_average", 0) == 0 || field.rfind("clock.", 0) == 0;
}

std::vector<std::string> differences(const std::map<std::string, std::string>& old,
                                     const std::map<std::string, std::string>& now) {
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

double medianOfDraw(const std::vector<double>& values, SplitMix64& generator, std::vector<double>& draw) {
    draw.resize(values.size());
    for (double& v : draw)
        v = values[generator.below(values.size())];
    return median(draw);
}

std::string percent(double fraction) {
    const double percent = fraction * 100;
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
    }
    return {};
}

std::string keyName(const SavedRowKey& k) {
    return k.build + " " + k.sort + (k.variant == "checked" ? "" : " " + k.variant) + " " + k.order +
           " N = " + groupedDigits(static_cast<uint64_t>(k.n));
}

}  // namespace

Verdict verdictOf(double ratio, const std::optional<Interval>& ci95) {
    if (!ci95)
        return Verdict::TooFewSamples;
    if (ci95->low > 1 && ratio > 1 + kNoiseFraction)
        return Verdict::Slower;
    if (ci95->high < 1 && ratio < 1 / (1 + kNoiseFraction))
        return Verdict::Faster;
    return Verdict::NoChange;
}

std::optional<Interval> medianRatioInterval(const std::vector<double>& old, const std::vector<double>& now,
                                            uint64_t seed) {
    if (old.size() < kMinIntervalSamples || now.size() < kMinIntervalSamples)
        return std::nullopt;
    SplitMix64 generator(seed);
    std::vector<double> ratios(kBootstrapResamples), draw;
    for (double& r : ratios) {
        const double was = medianOfDraw(old, generator, draw);
        r = medianOfDraw(now, generator, draw) / was;
    }
    return Interval{quantile(ratios, 0.025), quantile(ratios, 0.975)};
}

RunComparison compareRuns(const SavedRun& old, const SavedRun& now) {
    RunComparison c;
    std::map<SavedRowKey, const SavedRow*> oldRows;
    for (const SavedRow& row : old.rows)
        oldRows[row.key] = &row;
    std::map<SavedRowKey, bool> seen;
    for (const SavedRow& row : now.rows) {
        seen[row.key] = true;
        const auto was = oldRows.find(row.key);
        if (was == oldRows.end()) {
            c.onlyNew.push_back(row.key);
            continue;
        }
        RowChange change{row.key, was->second->median, row.median, row.median / was->second->median, {}, {}};
        change.ci95 = medianRatioInterval(was->second->samples, row.samples);
        change.verdict = verdictOf(change.ratio, change.ci95);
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
    text += "\nEach row's median in " + newName + " against " + oldName + ", with the 95 % interval of the change:\n";
    for (const RowChange& change : c.changes) {
        std::string interval = "-";
        if (change.ci95)
            interval = percent(change.ci95->low - 1) + " to " + percent(change.ci95->high - 1);
        text += "  " + keyName(change.key) + ": " + humanSeconds(change.oldMedian) + " → " +
                humanSeconds(change.newMedian) + ", " + percent(change.ratio - 1) +
                (change.ci95 ? " (" + interval + ")" : "") + ", " + verdictText(change.verdict) + "\n";
    }
    if (c.changes.empty())
        text += "  (none: the runs share no row)\n";
    const auto listAlone = [&text](const std::vector<SavedRowKey>& keys, const std::string& name) {
        if (keys.empty())
            return;
        text += "\nOnly in " + name + ":\n";
        for (const SavedRowKey& key : keys)
            text += "  " + keyName(key) + "\n";
    };
    listAlone(c.onlyOld, oldName);
    listAlone(c.onlyNew, newName);
    return text;
}

}  // namespace pellmore::series
