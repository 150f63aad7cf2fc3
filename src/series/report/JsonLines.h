// SPDX-License-Identifier: MIT
// The lines of --format json around the rows: a first line of what the run
// was made on and how, the summary as objects, and a last line with the
// load at the end. Every line is one JSON object with a "type".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "series/Environment.h"
#include "series/SeriesPlan.h"
#include "series/SeriesResult.h"
#include "series/report/Summary.h"

namespace pellmore::series {

struct BuildRecord {
    int build = 0;
    std::string flags;           // what its worker's catalogue routines were compiled with
    std::string variantFlags;    // ...its other timed routines (the variants, std::sort)
    std::string referenceFlags;  // ...its reference workload
};

// The values a run sorted: where they came from, how many, and a
// fingerprint of all of them in their order, so that two saved runs on
// other data are told apart.
struct DataRecord {
    std::string path;
    int32_t values = 0;
    std::string fingerprint;  // 16 hexadecimal digits
};
std::string valuesFingerprint(const int32_t* values, int32_t count);

struct RunRecord {
    std::string version;
    DataRecord data;
    Environment environment;
    std::vector<BuildRecord> builds;
    double clockResolution = 0, clockOverhead = 0;
    std::optional<std::array<double, 3>> loadAverages;
    std::optional<int> cpu;        // the workers' CPU, when pinned
    std::vector<int> cpusAllowed;  // where they may run otherwise
    const SeriesPlan* plan = nullptr;
    std::string label;  // the run's own name; none when empty
};

// {"type": "meta", ...}, with its line end.
std::string metaLine(const RunRecord& run);

// One {"type": "ratio" | "growth" | "unsteady" | "skipped" | "group" | "stop", ...}
// line for each fact of the summary.
std::string summaryLines(const SummaryFacts& facts, const SeriesResult& result);

// How a run ended, as its end line says: "completed"; "interrupted", with
// the signal; or "failed", with the reason.
struct RunEnd {
    enum class How { completed, interrupted, failed } how = How::completed;
    int signal = 0;
    std::string reason;
};

// {"type": "end", "status": ..., ...}: how the run ended and the load
// averages then. A saved run without it was cut short.
std::string endLine(const RunEnd& end, const std::optional<std::array<double, 3>>& loadAverages, double elapsedSeconds);

}  // namespace pellmore::series
