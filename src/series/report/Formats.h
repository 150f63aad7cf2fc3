// SPDX-License-Identifier: MIT
// The output formats of the series tool, one header line and one line per
// row, each a pure function so a row can be printed the moment it is done.
//   table     aligned columns of fixed width, for a terminal
//   csv       RFC 4180: a header row, fields quoted when they must be, CRLF
//   json      one object per line, so every line already printed parses
//   markdown  a table to paste into a report
#pragma once

#include <string>
#include <vector>

#include "series/Format.h"
#include "series/Row.h"

namespace pellmore::series {

// The text before the first row (empty for json), led in a table by the
// run's label and in markdown by the label as a heading, when it has one.
// json always names a row's variant; the others give it a column only
// withVariants, when a run times more than the checked routines.
std::string formatHeader(Format format, bool withCounts, bool withVariants = false, const std::string& label = {});
// One row, with its line end.
std::string formatRow(Format format, const Row& row, bool withCounts, bool withVariants = false);

// A field of a CSV line, quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);
// A JSON string literal.
std::string jsonString(const std::string& text);
// A JSON array of numbers, each the shortest text that reads back the same.
std::string jsonNumbers(const std::vector<double>& values);

}  // namespace pellmore::series
