// SPDX-License-Identifier: MIT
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
    switch (sort) {
    case kSelectionSort:  // always N(N-1)/2 comparisons
        return n * n / 2;
    case kBubbleSort:  // one pass on sorted input
        return ascending ? n : n * n / 2;
    case kInsertionSort:  // one comparison per value on sorted input
        return ascending ? n : order == kDescendingOrder ? n * n / 2 : n * n / 4;
    default:  // shell, quick, std::sort
        return n * std::max(1.0, std::log2(n));
    }
}

// Seconds per step with nothing measured yet; the unoptimised build is
// about ten times slower than the others.
double secondsPerStep(int build) { return build == kNoneBuild ? 5e-9 : 1e-9; }

}  // namespace

double modelExponent(int sort, int order) {
    switch (sort) {
    case kSelectionSort:
        return 2.0;
    case kBubbleSort:
    case kInsertionSort:
        return order == kAscendingOrder ? 1.0 : 2.0;
    default:  // shell, quick, std::sort
        return 1.1;
    }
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
