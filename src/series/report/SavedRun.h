// SPDX-License-Identifier: MIT
// A run read back from the lines that --save (or --format json) wrote: its
// meta line and its rows with their samples, for --compare.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "series/Row.h"

namespace pellmore::series {

// A saved row's key has this version's codes for the names it knows. A
// name it does not know (a sort of a newer version, another run's extra
// worker) takes a code of its own past them, the same for every file this
// process reads, so that runs of other versions still pair and print.
enum class KeyPart { Build, Sort, Order, Variant };
int savedCode(KeyPart part, const std::string& name);
// The name of a code of a saved row as the files spell it ("std", not
// "std::sort").
std::string savedName(KeyPart part, int code);
// "fast std per-access random N = 7", from the files' names.
std::string savedRowName(const RowKey& key);

struct SavedRow {
    RowKey key;                   // the variant is the checked one where the file names none
    std::vector<double> samples;  // per-call seconds, in the order taken
    double median = 0;
    std::vector<double> reference;  // the reference workload's seconds at each round; none in older runs
    // The reference timing the run's figures of the row are scaled to
    // (MachineRecord.h); 0 when they are of the samples as timed.
    double usualReference = 0;
};

// What --compare reads at most: a line's length, and a row's samples (the
// bootstrap of a comparison takes time in proportion to them).
inline constexpr size_t kMostSavedLineBytes = 1 << 20;
inline constexpr size_t kMostSavedSamples = 10'000;
// The longest time a sample may be, in seconds: more is no timing.
inline constexpr double kLongestSavedSample = 1e9;

struct SavedRun {
    // Each field of the meta line, nested objects flattened to dotted names
    // ("cpu.model_name", "builds.fast.flags"), values as compact JSON.
    std::map<std::string, std::string> meta;
    std::vector<SavedRow> rows;
    // What a person should know before trusting a comparison: the run was
    // cut short (no end line, or a last line cut mid-way, which is skipped),
    // interrupted or failed. Each leads with the file's name.
    std::vector<std::string> warnings;
};

// Parses the lines of a saved run; name (the file's) leads each complaint,
// e.g. "old.json: line 3: a row has no samples". Throws SeriesError.
SavedRun parseSavedRun(const std::string& text, const std::string& name);
// Reads and parses the file at path, a regular file only, line by line
// within the limits above.
SavedRun readSavedRun(const std::string& path);

}  // namespace pellmore::series
