// SPDX-License-Identifier: MIT
// Statistics over the seconds of a row's runs, the ratios the summary
// prints and the growth fit of time against N.
#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace pellmore::series {

double median(std::vector<double> values);
double mean(const std::vector<double>& values);
// The sample standard deviation (n - 1); 0 for fewer than two values.
double stddev(const std::vector<double>& values);

struct Samples {
    size_t runs = 0;
    double median = 0, mean = 0, stddev = 0, min = 0, max = 0;
};
// Needs at least one value.
Samples summarize(const std::vector<double>& values);

// The slowest run took more than 1.5 times the median: something else held
// the machine (another program, a cold cache) during that run.
inline constexpr double kDisturbedFactor = 1.5;
bool looksDisturbed(const Samples& s);

// a's median over b's, with the uncertainty carried over from the relative
// standard deviations of both: r * sqrt((sa/ma)^2 + (sb/mb)^2).
struct Ratio {
    double value = 0;
    double uncertainty = 0;
};
Ratio ratioOf(const Samples& a, const Samples& b);

// Least squares of log t against log N: t ~ c * N^exponent. rms is the
// root mean square of the residuals, in natural log units. Needs at least
// two distinct N and positive times; nullopt otherwise.
struct GrowthFit {
    double exponent = 0;
    double logFactor = 0;  // log c
    double rms = 0;
    size_t points = 0;
};
std::optional<GrowthFit> fitGrowth(const std::vector<std::pair<double, double>>& nAndSeconds);

}  // namespace pellmore::series
