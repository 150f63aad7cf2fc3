// SPDX-License-Identifier: MIT
// How long one run of a row should take, before it is timed: extrapolated
// from the rows of the same build, sort and order already measured whose
// times stand well above the clock's floor, with the growth seen between
// the two largest of them, or from the algorithm's growth when there are
// none, or from a pilot call when that guess is long.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// Seconds for one call of key's routine; clockOverhead is the seconds one
// reading of the clock costs.
double estimateRunSeconds(const RowKey& key, const std::vector<Row>& measured, double clockOverhead);
// The same from the rows measured alone; none when no row of key's build,
// sort, order and variant stands above the clock's floor.
std::optional<double> measuredRunSeconds(const RowKey& key, const std::vector<Row>& measured, double clockOverhead);

// A row with nothing measured alike whose estimate from the algorithm alone
// passes kPilotAboveSeconds a call is sized up by one call at
// 1/kPilotShare of its count first (about 1 % of a quadratic call): the
// seconds a step takes differ too much between machines, sorts and
// arrangements for the model's guess to decide a skip.
inline constexpr double kPilotAboveSeconds = 1;
inline constexpr int32_t kPilotShare = 10;
inline int32_t pilotCount(int32_t n) { return std::max<int32_t>(1, n / kPilotShare); }

// The seconds of a call at n, from the measured points (N and seconds, at
// least one): from the largest count with the growth between the two
// largest, held from modelExponent to kSteepestGrowth.
inline constexpr double kSteepestGrowth = 3;
double extrapolatedSeconds(std::vector<std::pair<double, double>> points, double n, double modelExponent);

// The growth exponent of a sort on an arrangement, as the algorithm has it:
// 1 for work that is linear on that input, 2 for quadratic, 1.1 standing in
// for N log N over the counts people time.
double modelExponent(int sort, int order);

}  // namespace pellmore::series
