// SPDX-License-Identifier: MIT
// The line protocol between pellmore-series and its workers, one request
// and one answer per line over a socket on the worker's stdin and stdout:
//
//   worker, once loaded:   ready COUNT          | load-error TEXT
//   time SORT ORDER N   -> ok SECONDS           | error TEXT
//   count SORT ORDER N  -> ok COMPARES WRITES   | error TEXT
//   quit                -> (the worker ends)
//
// SORT and ORDER are the codes of Names.h; SECONDS the shortest decimal
// text of a double; TEXT is escaped so it stays on one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellmore::series {

// Backslash, line feed and carriage return as \\, \n and \r.
std::string escapeText(std::string_view text);
std::string unescapeText(std::string_view text);

// The shortest text that reads back as the same double.
std::string shortestNumber(double value);

// The first word of a line and the words after it, split at blanks.
std::vector<std::string> words(std::string_view line);

}  // namespace pellmore::series
