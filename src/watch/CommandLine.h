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

namespace pellmore::watch {

inline constexpr const char* kWatchProgramName = "pellmore-watch";

// The sorts' names on the command line, by catalogue code; the series
// tool's.
inline constexpr std::array<std::string_view, 5> kSortNames{"selection", "bubble", "insertion", "shell", "quick"};

struct WatchOptions {
    bool help = false;
    bool version = false;
    std::optional<std::string> exportSteps;  // FILE, or "-" for stdout
    std::optional<std::string> exportSound;  // FILE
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
