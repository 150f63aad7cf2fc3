// SPDX-License-Identifier: MIT
// The series as a picture: a log-log plot of median time against N, one
// line per (build, sort, order), drawn with QPainter on an image with no
// display.
#pragma once

#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// Writes the plot as a PNG of width x height pixels to path, whole or not at
// all. Throws SeriesError with the reason when it cannot.
void writePlot(const std::string& path, int width, int height, const std::vector<Row>& rows);

// Why a file could not be written at path, tried by creating and removing
// a scratch file in its folder; empty when it can.
std::string unwritableReason(const std::string& path);

}  // namespace pellmore::series
