// SPDX-License-Identifier: MIT
// The machine's usual speed on a pinned CPU, kept between runs.
//
// A whole machine runs a few per cent faster or slower from one minute to
// the next, and every row of a run moves with it, so a run's own seconds
// cannot say where the next run's will fall. The reference workload moves
// the same way, so each round's times are divided by that round's
// reference timing, and the rows are given in seconds at the machine's
// usual speed: the median reference timing of the recent runs pinned to the
// same CPU (those of the last hour, the latest kRecordRuns of them) and this
// run's. A long record keeps the usual speed from following a change of the
// machine's speed half-way through a set of runs: replaying 20 measured
// runs just after the machine sped up by 8 %, their intervals held the
// median of their medians in 41 % of rows with the latest 20 runs' speed,
// in 99 % with the latest 100. The record is one line per run in the user's cache
// ($XDG_CACHE_HOME/pellmore/machine-speed); an unpinned run neither reads
// nor writes it, as its speed depends on the core it lands on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "series/Intervals.h"

namespace pellmore::series {

inline constexpr int64_t kRecordMaxAgeSeconds = 3600;
inline constexpr size_t kRecordRuns = 100;

struct MachineRecordEntry {
    int64_t unixSeconds = 0;
    double referenceSeconds = 0;  // the run's median reference timing
    std::string machine;          // which CPU, pinned where, which workload
    bool operator==(const MachineRecordEntry&) const = default;
};

// The record's lines, "seconds<TAB>reference<TAB>machine"; a line that does
// not read as one is left out.
std::vector<MachineRecordEntry> parseMachineRecord(const std::string& text);
std::string machineRecordLine(const MachineRecordEntry& entry);

// The reference timings of machine's runs of the last hour before now, the
// latest kRecordRuns of them, oldest first.
std::vector<double> recentReferences(const std::vector<MachineRecordEntry>& entries, const std::string& machine,
                                     int64_t now);

// The usual reference timing: the median of the recent runs' and this
// run's (thisRun counts once, as each of them does); 0 when thisRun is 0.
double usualReference(const std::vector<double>& recent, double thisRun);

// The usual timing's own uncertainty, a fraction of it: the standard error
// of a median of the runs' timings, 1.2533 σ / sqrt(runs); 0 with fewer
// than three runs to tell σ from.
double usualReferenceError(const std::vector<double>& recent, double thisRun);

// A median's interval widened by a relative error that its rounds do not
// see, the usual timing's: each side's distance and 1.96 error · median
// added in quadrature.
Interval withUsualError(const Interval& interval, double median, double error);

// Whether every round of seconds has its reference timing.
bool hasEveryReference(const std::vector<double>& seconds, const std::vector<double>& reference);

// seconds at the machine's usual speed: each over its round's reference
// timing, times usual. The seconds as they are when usual is 0 or a round
// has no reference timing (older saved runs, a stand-in runner).
std::vector<double> atUsualSpeed(const std::vector<double>& seconds, const std::vector<double>& reference,
                                 double usual);

// Whose speed an entry is: the processor, the CPU the workers are pinned
// to and the tool's version (its reference workload), e.g. "AuthenticAMD
// AMD EPYC 26/2/1, CPU 13, 1.00".
std::string machineOf(const std::string& vendor, const std::string& model, const std::string& familyModelStepping,
                      int cpu, const std::string& version);

// Where the record is kept; empty when there is no cache folder.
std::filesystem::path machineRecordPath();

// The record as it stands (nothing when it cannot be read), and one more
// run added to it; kept to the latest entries. Failing to write is not an
// error: the next run then scales to its own speed alone.
std::vector<MachineRecordEntry> readMachineRecord(const std::filesystem::path& path);
void addToMachineRecord(const std::filesystem::path& path, const MachineRecordEntry& entry);

}  // namespace pellmore::series
