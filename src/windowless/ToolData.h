// SPDX-License-Identifier: MIT
// The front door of the programs without a main window (pellmore-series and
// pellmore-watch): where the data file lies, its values loaded with the
// program's loader, and a count checked by the count box's rule against
// them and by each routine's limit. Knows no Qt.
//
// A tool reads only as many values as its largest count needs: the loader's
// rules and messages hold for the values it reads, and a fault in the file
// past them is never read, so never reported.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/DataSet.h"
#include "platform/Services.h"
#include "run/Validation.h"

namespace pellmore::windowless {

// Where the values come from: the path, and the name and folder the load
// failure message tells the user to check.
struct DataLocation {
    std::string path, name, folder;
};

// A path as the messages show it: whole, with no "." or ".." and no link in it.
std::filesystem::path resolvedPath(const std::string& path);

// The file a command line names, or "Pellmore.dat" in the program's folder.
DataLocation locateData(const std::optional<std::string>& dataFile, platform::Services& services);

// The first `most` values of the file (all of them when most is none) into
// data, with the loader's rules. Throws platform::Error or std::bad_alloc as
// the loader does; the file is closed either way.
void loadValues(platform::Services& services, const DataLocation& where, std::optional<int32_t> most,
                data::DataSet& data);

// The loader's three-line failure message for the location, with plain line
// feeds, as a terminal wants it.
std::string loadFailureText(const std::string& description, const DataLocation& where);

// How many values the counts need read: the largest that the count rule
// takes against any data, or none (the whole file) when it refuses one, as
// that refusal names the file's own count.
std::optional<int32_t> valuesNeeded(const std::vector<run::GivenCount>& counts);

// A count checked against the values loaded and each sort's limit: its N,
// or one message per refusal, which quotes the count as written. A file of
// no values refuses every count.
struct CountCheck {
    int32_t N = 0;
    std::vector<std::string> refusals;
};
CountCheck checkCount(const run::GivenCount& count, const std::vector<int16_t>& sorts, int32_t dataCount,
                      const std::string& dataPath);

}  // namespace pellmore::windowless
