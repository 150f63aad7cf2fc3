// SPDX-License-Identifier: MIT
// The record of the machine's recent speed: its lines, the recent runs of
// one machine, the usual reference timing and the file in the cache.
#include "series/MachineRecord.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "series/Averages.h"

namespace pellmore::series {
namespace {

// The record keeps this many lines at most: many machines' worth of
// recent runs.
constexpr size_t kRecordKeptLines = 500;

// std::from_chars stops at the first character it cannot use and still reports success, so the end
// test is what turns away "12x". Empty text fails through the error code.
template <typename Number>
bool readWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::vector<MachineRecordEntry> parseMachineRecord(const std::string& text) {
    std::vector<MachineRecordEntry> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t first = line.find('\t');
        // The second search is skipped when there is no first tab, because npos + 1 wraps to 0 and
        // would search from the start again.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        if (second == std::string::npos)
            continue;
        MachineRecordEntry entry;
        // Everything after the second tab is the machine, further tabs included, which is why
        // machineOf blanks them.
        entry.machine = line.substr(second + 1);
        const std::string_view view(line);
        // The test above 0 also drops a NaN, which from_chars reads as a number. It keeps a zero
        // out of the timings that usualReferenceError later divides by.
        if (readWhole(view.substr(0, first), entry.unixSeconds) &&
            readWhole(view.substr(first + 1, second - first - 1), entry.referenceSeconds) &&
            entry.referenceSeconds > 0 && !entry.machine.empty())
            entries.push_back(entry);
    }
    return entries;
}

std::string machineRecordLine(const MachineRecordEntry& entry) {
    // The shortest text of a double takes at most 24 characters, so the buffer always suffices and
    // the error code needs no test. readWhole gets the same double back from it.
    char reference[32];
    const auto end = std::to_chars(reference, reference + sizeof reference, entry.referenceSeconds).ptr;
    return std::to_string(entry.unixSeconds) + "\t" + std::string(reference, end) + "\t" + entry.machine + "\n";
}

std::vector<double> recentReferences(const std::vector<MachineRecordEntry>& entries, const std::string& machine,
                                     int64_t now) {
    std::vector<double> recent;
    // An entry stamped later than now, as after the clock was set back, is left out, while one
    // exactly 3600 seconds old still counts.
    for (const MachineRecordEntry& e : entries)
        if (e.machine == machine && e.unixSeconds <= now && now - e.unixSeconds <= kRecordMaxAgeSeconds)
            recent.push_back(e.referenceSeconds);
    // Entries are appended as runs end, so the last ones are taken as the latest: of 130 matches
    // the first 30 go. Without the size test a shorter list would put end() - kRecordRuns before
    // begin().
    if (recent.size() > kRecordRuns)
        recent.erase(recent.begin(), recent.end() - kRecordRuns);
    return recent;
}

double usualReference(const std::vector<double>& recent, double thisRun) {
    if (thisRun <= 0)
        return 0;
    std::vector<double> all = recent;
    all.push_back(thisRun);
    return median(all);
}

double usualReferenceError(const std::vector<double>& recent, double thisRun) {
    std::vector<double> all = recent;
    all.push_back(thisRun);
    // This run counts among the three, so two recent ones are enough.
    if (thisRun <= 0 || all.size() < 3)
        return 0;
    // For 100 timings whose deviation is 2 % of their median this gives 1.2533 · 0.02 / 10, about
    // 0.0025.
    return 1.2533 * stddev(all) / median(all) / std::sqrt(static_cast<double>(all.size()));
}

Interval withUsualError(const Interval& interval, double median, double error) {
    // The error is relative, so it is multiplied by the median to get seconds. With a median of
    // 10, a low end of 9.7 and a spread of 0.4, the low side becomes hypot(0.3, 0.4) = 0.5 and the
    // new low end 9.5. Each side is widened from its own distance, so a lopsided interval stays
    // lopsided.
    const double spread = 1.96 * error * median;
    return {median - std::hypot(median - interval.low, spread), median + std::hypot(interval.high - median, spread)};
}

bool hasEveryReference(const std::vector<double>& seconds, const std::vector<double>& reference) {
    return reference.size() == seconds.size() &&
           std::all_of(reference.begin(), reference.end(), [](double r) { return r > 0; });
}

std::vector<double> atUsualSpeed(const std::vector<double>& seconds, const std::vector<double>& reference,
                                 double usual) {
    // It is all or nothing: one round without a reference timing leaves the whole row unscaled, so
    // scaled and raw seconds never mix in one result.
    if (usual <= 0 || !hasEveryReference(seconds, reference))
        return seconds;
    std::vector<double> scaled;
    // A round of 2 s whose reference took 0.0125 s, at a usual 0.01 s, becomes 1.6 s: the machine
    // was slow in that round.
    for (size_t i = 0; i < seconds.size(); ++i)
        scaled.push_back(seconds[i] / reference[i] * usual);
    return scaled;
}

std::string machineOf(const std::string& vendor, const std::string& model, const std::string& familyModelStepping,
                      int cpu, const std::string& version) {
    // recentReferences compares this text exactly, so a change to its wording or order cuts a
    // machine off from its earlier entries.
    std::string machine =
        vendor + " " + model + " " + familyModelStepping + ", CPU " + std::to_string(cpu) + ", " + version;
    // One line per entry: a name from the system keeps no line break or tab.
    for (char& c : machine)
        if (c == '\n' || c == '\t' || c == '\r')
            c = ' ';
    return machine;
}

std::filesystem::path machineRecordPath() {
    // A relative or empty XDG_CACHE_HOME is passed over for HOME, which must be absolute too. The
    // empty path given otherwise makes addToMachineRecord do nothing.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::filesystem::path folder;
    if (cache && *cache == '/')
        folder = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/')
        folder = std::filesystem::path(home) / ".cache";
    else
        return {};
    return folder / "pellmore" / "machine-speed";
}

std::vector<MachineRecordEntry> readMachineRecord(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that did not open adds no text, and so gives an empty list rather than an error.
    text << in.rdbuf();
    return parseMachineRecord(text.str());
}

void addToMachineRecord(const std::filesystem::path& path, const MachineRecordEntry& entry) {
    if (path.empty())
        return;
    std::error_code error;
    // A failure here needs no test of its own: without the folder the file below does not open,
    // and written stays false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::vector<MachineRecordEntry> entries = readMachineRecord(path);
    entries.push_back(entry);
    // The limit is shared by all machines in the file, and the oldest entries go first.
    if (entries.size() > kRecordKeptLines)
        entries.erase(entries.begin(), entries.end() - kRecordKeptLines);
    // Written whole to a file beside it and renamed over it, so that a run
    // that stops half-way, or another run reading, never sees half a record.
    const std::filesystem::path fresh = path.string() + "." + std::to_string(::getpid()) + ".new";
    bool written = false;
    {
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        for (const MachineRecordEntry& e : entries)
            out << machineRecordLine(e);
        // Flushing before the result is taken lets a failed write, as on a full disk, count as not
        // written. The block then closes the file before it is renamed.
        written = static_cast<bool>(out.flush());
    }
    // A rename that succeeds also clears any error left by create_directories, so the test below
    // sees only the rename's outcome.
    if (written)
        std::filesystem::rename(fresh, path, error);
    if (!written || error)
        std::filesystem::remove(fresh, error);
}

}  // namespace pellmore::series
