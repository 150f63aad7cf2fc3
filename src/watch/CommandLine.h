// SPDX-License-Identifier: MIT
// pellmore-watch's command line. With --export-steps it writes a run's
// steps as CSV, with --export-sound its sound as WAV, and exits without a
// window; otherwise --sort, --order and --count choose what the window
// starts with.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sort/Catalogue.h"

namespace pellmore::watch {

inline constexpr const char* kWatchProgramName = "pellmore-watch";

// The sorts' names on the command line, by catalogue code.
inline constexpr std::array<std::string_view, sort::kSortCount> kSortNames = [] {
    std::array<std::string_view, sort::kSortCount> names{};
    for (size_t i = 0; i < names.size(); ++i)
        names[i] = sort::kCatalogue[i].commandName;
    return names;
}();

// How many steps --export-steps writes at most unless --max-steps says more:
// about 300 MB of CSV.
inline constexpr uint64_t kDefaultMaxSteps = 10'000'000;
inline constexpr uint64_t kMostMaxSteps = 1'000'000'000'000'000;

struct WatchOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> exportSteps;  // FILE, or "-" for stdout
    std::optional<std::string> exportSound;  // FILE
    std::optional<uint64_t> maxSteps;
    std::optional<int16_t> sort;
    std::optional<int16_t> order;
    std::optional<std::string> countText;
    std::optional<std::string> dataFile;
    std::optional<std::string> valuesText;  // --values: a student's own values
};

struct ParsedWatchOptions {
    WatchOptions options;
    std::string error;  // a usage error, empty when the line is good
};

ParsedWatchOptions parseWatchOptions(const std::vector<std::string>& args);

std::string watchUsageText();
std::string watchHelpText();
std::string watchVersionText();

}  // namespace pellmore::watch
