// SPDX-License-Identifier: MIT
// A row's run time before it is timed.
#include "series/engine/Estimate.h"

#include <algorithm>
#include <cmath>

#include "series/Names.h"
#include "series/Statistics.h"

namespace pellmore::series {

namespace {

// The steps a routine takes on N values of an arrangement, roughly.
double modelSteps(int sort, int order, double n) {
    const bool ascending = order == kAscendingOrder;
    const double nLogN = n * std::max(1.0, std::log2(n));
    if (sort == kStdSort)
        return nLogN;
    switch (sort::sortCode(static_cast<int16_t>(sort))) {
    case sort::SortCode::Selection:  // always N(N-1)/2 comparisons
        return n * n / 2;
    case sort::SortCode::Bubble:  // one pass on sorted input
        return ascending ? n : n * n / 2;
    case sort::SortCode::Insertion:  // one comparison per value on sorted input
        return ascending ? n : order == kDescendingOrder ? n * n / 2 : n * n / 4;
    case sort::SortCode::Shell:
    case sort::SortCode::Quick:
        return nLogN;
    }
    sort::noSuchSort(static_cast<int16_t>(sort));
}

// Seconds per step with nothing measured yet; the unoptimised build is
// about ten times slower than the others.
double secondsPerStep(int build) { return build == kNoneBuild ? 5e-9 : 1e-9; }

}  // namespace

double modelExponent(int sort, int order) {
    constexpr double kNLogN = 1.1;  // N log N over the counts a series times
    if (sort == kStdSort)
        return kNLogN;
    switch (sort::sortCode(static_cast<int16_t>(sort))) {
    case sort::SortCode::Selection:
        return 2.0;
    case sort::SortCode::Bubble:
    case sort::SortCode::Insertion:
        return order == kAscendingOrder ? 1.0 : 2.0;
    case sort::SortCode::Shell:
    case sort::SortCode::Quick:
        return kNLogN;
    }
    sort::noSuchSort(static_cast<int16_t>(sort));
}

std::optional<double> measuredRunSeconds(const RowKey& key, const std::vector<Row>& measured, double clockOverhead) {
    std::vector<std::pair<double, double>> points;
    for (const Row& r : measured)
        if (r.key.build == key.build && r.key.sort == key.sort && r.key.order == key.order &&
            r.key.variant == key.variant && aboveClockFloor(r.stats.median, clockOverhead))
            points.emplace_back(r.key.n, r.stats.median);
    if (points.empty())
        return std::nullopt;
    return extrapolatedSeconds(points, key.n, modelExponent(key.sort, key.order));
}

double estimateRunSeconds(const RowKey& key, const std::vector<Row>& measured, double clockOverhead) {
    return measuredRunSeconds(key, measured, clockOverhead)
        .value_or(modelSteps(key.sort, key.order, key.n) * secondsPerStep(key.build));
}

double extrapolatedSeconds(std::vector<std::pair<double, double>> points, double n, double modelExponent) {
    // From the largest count measured, with the growth between the two
    // largest: the cost per step rises as the values outgrow each cache,
    // which a fit over every count would average away. Never below the
    // algorithm's own growth, since small counts carry fixed costs that
    // flatten the slope, nor above kSteepestGrowth.
    std::sort(points.begin(), points.end());
    const auto [nHigh, tHigh] = points.back();
    double exponent = modelExponent;
    for (auto below = points.rbegin() + 1; below != points.rend(); ++below) {
        if (below->first < nHigh) {
            const double slope = std::log(tHigh / below->second) / std::log(nHigh / below->first);
            exponent = std::clamp(slope, modelExponent, std::max(modelExponent, kSteepestGrowth));
            break;
        }
    }
    return tHigh * std::pow(n / nHigh, exponent);
}

}  // namespace pellmore::series
