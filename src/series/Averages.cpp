// SPDX-License-Identifier: MIT
#include "series/Averages.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellmore::series {

// The list is taken by value, so sorting it leaves the caller's order as it was; pairedRatio still
// needs its ratios in round order afterwards.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0)
        return 0;
    // For 1, 2, 4, 10 the middle pair is at indexes 1 and 2, giving (2 + 4) / 2 = 3.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double>& values) {
    if (values.empty())
        return 0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double stddev(const std::vector<double>& values) {
    if (values.size() < 2)
        return 0;
    const double m = mean(values);
    double sum = 0;
    for (double v : values)
        sum += (v - m) * (v - m);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // The position falls between two sorted indexes: with four values and q = 0.25 it is 0.75,
    // three quarters of the way from the first value to the second.
    const double at = q * static_cast<double>(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(at));
    // At q = 1, or with a single value, there is no upper neighbour to interpolate towards.
    if (below + 1 >= values.size())
        return values.back();
    return values[below] + (at - static_cast<double>(below)) * (values[below + 1] - values[below]);
}

}  // namespace pellmore::series
