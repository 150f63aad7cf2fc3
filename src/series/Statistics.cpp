// SPDX-License-Identifier: MIT
#include "series/Statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "series/NumberText.h"

namespace pellmore::series {

// Reduces run times to a row's figures, judges from those figures whether the row is unsteady, and
// separately fits a power law to pairs of N and time. The values must not be empty here, since the
// minimum and maximum are dereferenced unchecked.
Samples summarize(const std::vector<double>& values, uint64_t seed) {
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return {values.size(),        median(values), mean(values), stddev(values), *lo, *hi, medianInterval(values, seed),
            tukeyOutliers(values)};
}

std::optional<std::string> unsteadyReason(const Samples& s) {
    if (!s.medianCi95)
        return std::nullopt;
    const double halfWidth = halfWidthPercent(s.median, *s.medianCi95);
    // Exactly 5 % still counts as steady.
    if (halfWidth <= kUnsteadyPercent)
        return std::nullopt;
    const std::string interval = "interval " + plusMinusPercent(halfWidth) + ", ";
    if (s.outliers > 0)
        return interval + std::to_string(s.outliers) + " of " + std::to_string(s.runs) + " runs outliers";
    return interval + "runs spread widely (σ " + fixedDecimals(s.mean > 0 ? s.stddev / s.mean * 100 : 0.0, 0) +
           " % of the mean)";
}

std::optional<GrowthFit> fitGrowth(const std::vector<std::pair<double, double>>& nAndSeconds) {
    std::set<double> distinct;
    for (const auto& [n, t] : nAndSeconds) {
        // Neither has a usable logarithm at zero or below, so one such point rejects the whole
        // fit.
        if (n <= 0 || t <= 0)
            return std::nullopt;
        distinct.insert(n);
    }
    // With a single N there is no spread in log N, and the slope would divide by zero.
    if (distinct.size() < 2)
        return std::nullopt;
    const double k = static_cast<double>(nAndSeconds.size());
    double sx = 0, sy = 0;
    for (const auto& [n, t] : nAndSeconds) {
        sx += std::log(n);
        sy += std::log(t);
    }
    const double mx = sx / k, my = sy / k;
    double sxx = 0, sxy = 0;
    for (const auto& [n, t] : nAndSeconds) {
        sxx += (std::log(n) - mx) * (std::log(n) - mx);
        sxy += (std::log(n) - mx) * (std::log(t) - my);
    }
    GrowthFit fit;
    // For (10, 1 s) and (100, 100 s), log t rises 4.605 while log N rises 2.303, so the exponent
    // is 2 and logFactor is -4.605, a factor of 0.01.
    fit.exponent = sxy / sxx;
    fit.logFactor = my - fit.exponent * mx;
    double squares = 0;
    for (const auto& [n, t] : nAndSeconds) {
        const double residual = std::log(t) - (fit.logFactor + fit.exponent * std::log(n));
        squares += residual * residual;
    }
    // In natural log units, 0.1 means times typically about 10 % off the line.
    fit.rms = std::sqrt(squares / k);
    fit.points = nAndSeconds.size();
    return fit;
}

}  // namespace pellmore::series
