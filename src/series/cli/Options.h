// SPDX-License-Identifier: MIT
// The series tool's command line, parsed into what to run and how to show it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/Validation.h"
#include "series/Format.h"
#include "series/Names.h"
#include "series/SeriesPlan.h"

namespace pellmore::series {

struct Options {
    // What to run and how: the builds' codes (the three's; main adds a
    // build for each --worker), the sorts', orders' and variants' codes,
    // each in code order, and the rounds. The counts come from the data.
    SeriesPlan plan;
    std::vector<ExtraWorker> workers;          // --worker LABEL=PATH, each one more build after them
    std::vector<run::GivenCount> givenCounts;  // each count as written, read by the count box's text rule
    std::optional<int> cpu;                    // the CPU the workers are pinned to
    std::optional<Format> format;              // none given: table on a terminal, else CSV
    std::optional<std::string> dataFile;       // none given: Pellmore.dat beside the program
    std::optional<std::string> plotFile;
    std::optional<std::string> saveFile;  // the whole run's JSON lines go there too
    // --compare OLD NEW: two saved runs to compare; nothing is run.
    std::optional<std::string> compareOld, compareNew;
    int plotWidth = 1200;
    int plotHeight = 800;
    // The counts the growth fits use, both ends included.
    std::optional<int32_t> fitFrom, fitTo;
    std::string label;           // the run's own name, for its table, plot and saved run
    bool defaultSeries = false;  // no count given: the first series of the help
    bool help = false;
    bool version = false;
};

// A parsed command line, or the reason it is not one (a usage error).
struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line is good
};

// Parses the arguments after the program name. --help and --version end
// the parse: whatever follows them is not looked at.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The options as the command line knows them, in the order of the help: for
// the shell completion, which offers exactly these.
struct OptionName {
    std::string_view name;  // the long name, without "--"
    char shortName;         // 0 for none
    bool takesValue;
};
std::vector<OptionName> optionNames();

// The counts of a geometric range "A..BxF": A, A*F, A*F^2, ... rounded to
// whole numbers, up to B. An error text when the range is malformed.
struct CountRange {
    std::vector<int64_t> counts;
    std::string error;
};
CountRange expandRange(const std::string& text);

// The series run when no count is given, as the help tells it.
inline constexpr const char* kDefaultCountRange = "1000..100000x10";
inline constexpr double kDefaultMaxSeconds = 30;

// The texts shown by --help, --version and after a usage error.
std::string helpText();
std::string versionText();
// The version alone, "1.00", as a run records it.
std::string versionNumber();
std::string usageText();

inline constexpr const char* kProgramName = "pellmore-series";

}  // namespace pellmore::series
