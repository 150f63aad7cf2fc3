// SPDX-License-Identifier: MIT
#include "series/report/Summary.h"

#include <map>
#include <tuple>
#include <type_traits>

#include "series/Durations.h"
#include "series/Names.h"
#include "series/NumberText.h"
#include "series/Statistics.h"

namespace pellmore::series {

namespace {

// "2.31 ± 0.04 ×", with digits enough to show the uncertainty.
std::string ratioText(const Ratio& r) {
    const int decimals = r.value >= 100 ? 0 : r.value >= 10 ? 1 : 2;
    return fixedDecimals(r.value, decimals) + " ± " + fixedDecimals(r.uncertainty, decimals) + " ×";
}

// The rows by a key of theirs, in key order.
template <class KeyOf>
auto groupedRows(const std::vector<Row>& rows, KeyOf keyOf) {
    std::map<std::invoke_result_t<KeyOf, const Row&>, std::vector<const Row*>> groups;
    for (const Row& r : rows)
        groups[keyOf(r)].push_back(&r);
    return groups;
}

std::string caseName(const std::string& first, int order, int32_t n) {
    return first + ", " + std::string(kOrders.at(order)) + ", N = " + groupedDigits(static_cast<uint64_t>(n));
}

// Each build's median against the fast build's (or the first build's) for
// every (sort, order, N) timed in more than one build.
std::string buildLines(const std::vector<Row>& rows, const std::string& bullet) {
    std::map<std::tuple<int32_t, int, int>, std::map<int, const Row*>> cases;  // (N, order, sort) -> build
    for (const Row& r : rows)
        cases[{r.key.n, r.key.order, r.key.sort}][r.key.build] = &r;
    std::string text;
    for (const auto& [key, builds] : cases) {
        if (builds.size() < 2)
            continue;
        const auto fast = builds.find(kFastBuild);
        const auto ref = fast != builds.end() ? fast : builds.begin();
        std::string line;
        for (const auto& [build, row] : builds) {
            if (build == ref->first)
                continue;
            line += (line.empty() ? "" : ", ") + std::string(kBuilds.at(build).option) + " " +
                    ratioText(ratioOf(row->stats, ref->second->stats)) + " " +
                    std::string(kBuilds.at(ref->first).option);
        }
        const auto& [n, order, sort] = key;
        text += bullet + caseName(std::string(sortTitle(sort)), order, n) + ": " + line + "\n";
    }
    return text.empty() ? text
                        : "Builds, each median against the " + std::string(kBuilds.at(kFastBuild).option) +
                              " build's (or the first one timed):\n" + text;
}

// Each sort against the fastest sort of every (build, order, N) timed with
// more than one sort.
std::string sortLines(const std::vector<Row>& rows, const std::string& bullet) {
    const auto cases = groupedRows(rows, [](const Row& r) { return std::tuple(r.key.n, r.key.order, r.key.build); });
    std::string text;
    for (const auto& [key, sorts] : cases) {
        if (sorts.size() < 2)
            continue;
        const Row* fastest = sorts.front();
        for (const Row* r : sorts)
            if (r->stats.median < fastest->stats.median)
                fastest = r;
        std::string line;
        for (const Row* r : sorts) {
            if (r == fastest)
                continue;
            line += (line.empty() ? "" : ", ") + ratioText(ratioOf(r->stats, fastest->stats)) + " faster than " +
                    std::string(sortTitle(r->key.sort));
        }
        const auto& [n, order, build] = key;
        text += bullet + caseName(std::string(kBuilds.at(build).option), order, n) + ": " +
                std::string(sortTitle(fastest->key.sort)) + " ran " + line + "\n";
    }
    return text.empty() ? text : "Sorts, each against the fastest of its build, order and N:\n" + text;
}

// The growth exponent of every (build, sort, order) timed at three or more
// counts.
std::string growthLines(const std::vector<Row>& rows, const std::string& bullet) {
    const auto series =
        groupedRows(rows, [](const Row& r) { return std::tuple(r.key.build, r.key.sort, r.key.order); });
    std::string text;
    for (const auto& [key, points] : series) {
        if (points.size() < 3)
            continue;
        std::vector<std::pair<double, double>> xy;
        int32_t lo = points.front()->key.n, hi = lo;
        for (const Row* r : points) {
            xy.emplace_back(r->key.n, r->stats.median);
            lo = std::min(lo, r->key.n);
            hi = std::max(hi, r->key.n);
        }
        const auto fit = fitGrowth(xy);
        if (!fit)
            continue;
        const auto& [build, sort, order] = key;
        text += bullet + std::string(kBuilds.at(build).option) + " " + std::string(sortTitle(sort)) + ", " +
                std::string(kOrders.at(order)) + ": time ∝ N^" + fixedDecimals(fit->exponent, 2) + " (" +
                std::to_string(points.size()) + " counts, " + groupedDigits(static_cast<uint64_t>(lo)) + " to " +
                groupedDigits(static_cast<uint64_t>(hi)) + "; rms of log time " + fixedDecimals(fit->rms, 2) + ")\n";
    }
    return text.empty() ? text : "Growth, log time fitted against log N:\n" + text;
}

}  // namespace

std::string summaryText(const std::vector<Row>& rows, const std::vector<SkippedRow>& skipped, double maxSeconds,
                        const std::string& bullet) {
    std::string text;
    for (const std::string& part : {buildLines(rows, bullet), sortLines(rows, bullet), growthLines(rows, bullet)})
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
