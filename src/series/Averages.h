// SPDX-License-Identifier: MIT
// The plain figures of a list of values that the statistics and the
// intervals both stand on: median, mean, standard deviation and quantiles.
#pragma once

#include <vector>

namespace pellmore::series {

// 0 for no values.
double median(std::vector<double> values);
double mean(const std::vector<double>& values);
// The sample standard deviation (n - 1); 0 for fewer than two values.
double stddev(const std::vector<double>& values);
// The q quantile (0..1) of values, interpolated between the sorted values.
double quantile(std::vector<double> values, double q);

}  // namespace pellmore::series
